// fnk.exe sending its downloads straight into the trading platform: the test plays the server
// that hands over the orders and TWS (the simulator, in this process); the platform host runs
// Quillon.dll, whose class the loader reaches across processes, and its supplier log shows
// what arrived. The same downloads also go to text files, so the packets are checked against
// the bars the loader wrote there.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "loader/app/tests/ServerStandIn.h"
#include "neighbours/trading-platform/client/DirectOutputPacket.h"
#include "neighbours/trading-platform/client/PlatformHostProcess.h"
#include "neighbours/tws-simulator/TwsSimulator.h"
#include "plugin/com/tests/QuillonPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

using namespace gui_driver;
using namespace fnk_test;

namespace {

constexpr DWORD kDownloadTimeoutMs = 180000;
const std::string kPlatformKey = "Software\\Omega Research\\";

// The platform as the loader checks it: the supported build, and the plug-in's sub-server
// registered with the library the host writes beside itself.
bool WritePlatformRegistry()
{
    const std::string host = QuillonPlatform::HostPath();
    const std::string subServer = host.substr(0, host.find_last_of('\\')) + "\\tss_smart32.dll";
    return WriteRegString(kPlatformKey + "Common\\TradeStation", "Build", "5.0.822.0") &&
           WriteRegString(kPlatformKey + "Server\\Main", "ORMD", "ORMD SubServer") &&
           WriteRegString(kPlatformKey + "Server\\ORMD SubServer", "Path", subServer) &&
           WriteRegString(kPlatformKey + "Server\\Server_Installed", "ServerList", "Main;ORMD SubServer");
}

struct TextBar {
    std::int32_t time;  // seconds since 1970 of the row's date and time
    double open, high, low, close;
    std::int32_t volume;
};

// The rows of a header-layout text file written in UTC.
std::vector<TextBar> ReadTextBars(const std::string& text)
{
    std::vector<TextBar> bars;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ',');) {
            fields.push_back(field);
        }
        if (fields.size() != 10) {
            continue;
        }
        const int date = std::atoi(fields[2].c_str());
        const int time = std::atoi(fields[3].c_str());
        const COleDateTime when(date / 10000, date / 100 % 100, date % 100, time / 10000, time / 100 % 100, time % 100);
        bars.push_back({static_cast<std::int32_t>(when.GetUnixSeconds()), std::strtod(fields[4].c_str(), nullptr),
                        std::strtod(fields[5].c_str(), nullptr), std::strtod(fields[6].c_str(), nullptr),
                        std::strtod(fields[7].c_str(), nullptr), std::atoi(fields[8].c_str())});
    }
    return bars;
}

void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, const void* value)
{
    std::memcpy(&bytes[offset], value, 4);
}

// The packet the platform should get for the bars of a text file: minute bars stamped with
// their end, daily bars at noon, ticks as they are.
std::vector<std::uint8_t> ExpectedPacket(const std::vector<TextBar>& bars, std::uint8_t dataKind, std::uint8_t type)
{
    const std::size_t size = type == 1 ? 16 : type == 4 ? 60 : 56;
    std::vector<std::uint8_t> records(bars.size() * size, 0);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const TextBar& bar = bars[i];
        std::int32_t time = bar.time;
        time += type == 2 ? 60 : 0;
        time = type == 4 ? time - time % 86400 + 43200 : time;
        const float prices[4] = {static_cast<float>(bar.open), static_cast<float>(bar.high),
                                 static_cast<float>(bar.low), static_cast<float>(bar.close)};
        const std::size_t r = i * size;
        Put(records, r, &time);
        if (type == 1) {
            Put(records, r + 8, &prices[0]);
            Put(records, r + 12, &bar.volume);
            continue;
        }
        for (int p = 0; p < 4; ++p) {
            Put(records, r + 8 + 4 * p, &prices[p]);
        }
        Put(records, r + 32, &bar.volume);
        Put(records, r + 36, &bar.volume);
    }
    return DirectOutputPacket::Build(0, dataKind, type, static_cast<std::int32_t>(bars.size()), records);
}

std::string AllLines(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines) {
        all += line.substr(0, 160) + "\n";
    }
    return all;
}

class FennickDirectOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        ASSERT_TRUE(QuillonPlatform::RegisterPlatform());
    }
    static void TearDownTestSuite() { CoUninitialize(); }

    void SetUp() override
    {
        m_folder = MakeTestFolder("fnk-direct");
        ASSERT_FALSE(m_folder.empty());
        ASSERT_TRUE(NoEarlierLoader());
        ASSERT_TRUE(m_simulator.Start(0));
        ASSERT_TRUE(WriteLoaderOptions(m_simulator.GetPort(), m_folder));
        ASSERT_TRUE(WritePlatformRegistry());
        const std::string log = QuillonPlatform::RootDirectory() + "\\" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        m_host = std::make_unique<CPlatformHostProcess>(QuillonPlatform::HostPath(), QuillonPlatform::PluginPath(), log);
        ASSERT_TRUE(m_host->Start());
        const std::string fnk = WindowsPath(FNK_PATH);
        ASSERT_TRUE(m_loader.Start("\"" + fnk + "\"", fnk.substr(0, fnk.find_last_of('\\') + 1)));
        ASSERT_TRUE(WaitForLoaderReady(m_loader));
        m_window = ReadLoaderWindow();
        ASSERT_NE(m_window, nullptr);
    }

    void TearDown() override
    {
        if (m_holder != nullptr) {
            m_holder->Release();
        }
        m_loader.Terminate();
        m_loader.WaitForExit(kDefaultTimeoutMs);
        if (m_host) {
            m_host->Stop();
        }
        m_simulator.Stop();
        DeleteRegTree("Software\\Omega Research\\Server");
        DeleteRegTree(kProductKey);
        RemoveFolder(m_folder);
    }

    void SendOrders(const std::vector<SIBLoad>& orders)
    {
        ASSERT_TRUE(SendCopyData(m_window, 1));
        for (const SIBLoad& order : orders) {
            const auto bytes = order.ToBytes();
            ASSERT_TRUE(SendCopyData(m_window, 2, bytes.data(), static_cast<DWORD>(bytes.size())));
        }
        ASSERT_TRUE(SendCopyData(m_window, 3));
        ASSERT_TRUE(SendCopyData(m_window, 0));
    }

    // Takes the symbol exclusively through an object of this process, as another user would.
    void HoldSymbol(const wchar_t* symbol)
    {
        HRESULT result = S_OK;
        m_holder = QuillonPlatform::CreateRemote(result);
        ASSERT_NE(m_holder, nullptr) << std::hex << result;
        BSTR name = SysAllocString(symbol);
        VARIANT_BOOL opened = 0;
        ASSERT_EQ(m_holder->OpenSymbol(name, VARIANT_TRUE, &m_heldId, &opened), S_OK);
        SysFreeString(name);
        ASSERT_EQ(opened, 1);
    }
    void ReleaseSymbol()
    {
        VARIANT_BOOL closed = 0;
        EXPECT_EQ(m_holder->CloseSymbol(m_heldId, &closed), S_OK);
        EXPECT_EQ(closed, 1);
    }

    // Half an hour of MSFT minute bars sent straight to the platform while this process holds
    // the symbol; returns once the simulator has served them.
    void DownloadHeldSymbol()
    {
        ASSERT_NO_FATAL_FAILURE(HoldSymbol(L"MSFT"));
        SIBLoad order =
            Order("MSFT", SIBLoad::kOneMinute, COleDateTime(2024, 1, 9, 20, 0, 0), COleDateTime(2024, 1, 9, 20, 30, 0));
        order.m_exportMode = SIBLoad::kDirectOutput;
        ASSERT_NO_FATAL_FAILURE(SendOrders({order}));
        ASSERT_TRUE(WaitUntil([&] { return m_simulator.GetHistoryServed() >= 1; }, kDownloadTimeoutMs, 50));
    }

    bool WaitForLine(const std::string& part)
    {
        return WaitUntil([&] { return HasStatusLine(m_window, part); }, kDownloadTimeoutMs, 200);
    }

    CTwsSimulator m_simulator;
    CTestProcess m_loader;
    std::unique_ptr<CPlatformHostProcess> m_host;
    std::string m_folder;
    HWND m_window = nullptr;
    IDVExternal* m_holder = nullptr;
    long m_heldId = 0;
};

TEST_F(FennickDirectOutputTest, TicksMinuteAndDailyBarsReachTheSupplierByteForByte)
{
    std::vector<SIBLoad> orders = {
        Order("MSFT", SIBLoad::kTicks, COleDateTime(2024, 1, 9, 14, 30, 0), COleDateTime(2024, 1, 9, 14, 45, 0)),
        Order("IBM", SIBLoad::kOneMinute, COleDateTime(2024, 1, 9, 20, 0, 0), COleDateTime(2024, 1, 9, 21, 0, 0)),
        Order("EURUSD", SIBLoad::kDaily, COleDateTime(2024, 1, 1, 0, 0, 0), COleDateTime(2024, 1, 12, 0, 0, 0)),
    };
    for (SIBLoad& order : orders) {
        order.m_exportMode = SIBLoad::kTextAndDirect;
    }
    orders[1].m_dataKind = "BID";
    ASSERT_NO_FATAL_FAILURE(SendOrders(orders));
    const bool done = WaitUntil(
        [&] {
            const std::vector<std::string> lines = StatusLines(m_window);
            return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                       return line.find("to GlobalServer") != std::string::npos;
                   }) == 3 &&
                   HasStatusLine(m_window, "Disconnected");
        },
        kDownloadTimeoutMs, 200);
    ASSERT_TRUE(done) << AllLines(StatusLines(m_window));

    const struct {
        const char* symbol;
        int exchange, category;
        std::uint8_t kind, type;
    } sent[] = {{"MSFT", 15, 2, 5, 1}, {"IBM", 18, 2, 3, 2}, {"EURUSD", 109, 12, 5, 4}};
    std::vector<std::string> expectedSends;
    for (const auto& s : sent) {
        const std::optional<std::string> text = ExportedText(m_folder, s.symbol);
        ASSERT_TRUE(text.has_value()) << "one file for " << s.symbol;
        const std::vector<TextBar> bars = ReadTextBars(*text);
        ASSERT_FALSE(bars.empty()) << s.symbol;
        expectedSends.push_back(QuillonPlatform::SendLine(s.symbol, s.exchange, s.category,
                                                          ExpectedPacket(bars, s.kind, s.type)));
        EXPECT_TRUE(HasStatusLine(m_window, "Exported " + std::string(s.symbol) + " " + std::to_string(bars.size()) +
                                                " "))
            << s.symbol;
    }
    const std::vector<std::string> log = [&] {
        m_host->Stop();
        return m_host->LogLines();
    }();
    m_host.reset();
    // Each request's symbol is opened, sent in one packet and closed, in the order the loader
    // finished them.
    std::vector<std::string> sends;
    std::copy_if(log.begin(), log.end(), std::back_inserter(sends),
                 [](const std::string& line) { return line.rfind("send ", 0) == 0; });
    std::vector<std::string> expected = {"InitDataClient 1", "factory IDVExternal notify"};
    for (const std::string& send : sends) {
        expected.insert(expected.end(), {"open", send, "confirm 1 ''", "close"});
    }
    expected.insert(expected.end(), {"notified 4", "unloaded"});
    EXPECT_EQ(log, expected) << AllLines(log);
    std::sort(sends.begin(), sends.end());
    std::sort(expectedSends.begin(), expectedSends.end());
    ASSERT_EQ(sends.size(), expectedSends.size());
    for (std::size_t i = 0; i < sends.size(); ++i) {
        EXPECT_EQ(sends[i], expectedSends[i]);
    }
}

TEST_F(FennickDirectOutputTest, ABlockedSymbolIsWaitedForUntilItsUserLetsItGo)
{
    ASSERT_NO_FATAL_FAILURE(DownloadHeldSymbol());
    // The download is served at once; its export then finds the symbol held and asks again
    // once a second for eleven seconds. Let go three seconds in, the bars go through.
    ::Sleep(3000);
    EXPECT_FALSE(HasStatusLine(m_window, "to GlobalServer"));
    ReleaseSymbol();
    // 20:00 to 20:30, both included.
    ASSERT_TRUE(WaitForLine("Exported MSFT 31 1 Minute bars  to GlobalServer")) << AllLines(StatusLines(m_window));
    EXPECT_FALSE(HasStatusLine(m_window, "is blocked"));
    m_host->Stop();
    const std::vector<std::string> log = m_host->LogLines();
    ASSERT_EQ(log.size(), 10u) << AllLines(log);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"InitDataClient 1", "factory IDVExternal notify", "open", "close"}))
        << "the holder's use ends before the loader's begins";
    EXPECT_EQ(log[4], "open");
    EXPECT_EQ(log[5].rfind("send ", 0), 0u);
    EXPECT_NE(log[5].find(" count 31 "), std::string::npos);
}

TEST_F(FennickDirectOutputTest, ASymbolBlockedForElevenSecondsIsNotSent)
{
    ASSERT_NO_FATAL_FAILURE(DownloadHeldSymbol());
    const ULONGLONG served = ::GetTickCount64();
    ASSERT_TRUE(WaitForLine("The symbol: MSFT is blocked or doesn't exist in GlobalServer Portfolio!"))
        << AllLines(StatusLines(m_window));
    EXPECT_GE(::GetTickCount64() - served, 10000u) << "the loader asked for eleven seconds before it gave up";
    EXPECT_FALSE(HasStatusLine(m_window, "to GlobalServer"));
    ReleaseSymbol();
    m_host->Stop();
    EXPECT_EQ(m_host->LogLines(), (std::vector<std::string>{"InitDataClient 1", "factory IDVExternal notify", "open",
                                                            "close", "notified 4", "unloaded"}))
        << "only the holder opened the symbol";
}

TEST_F(FennickDirectOutputTest, WithoutThePlatformTheUserIsToldAndMayDecline)
{
    ASSERT_TRUE(DeleteRegTree(kPlatformKey + "Common\\TradeStation"));
    CBoxWatcher boxes(m_loader.GetPid());
    boxes.Answer("Please update your TradeStation", IDOK);
    boxes.Answer("Do you want to try initialize it again?", IDCANCEL);
    boxes.Start();
    SIBLoad order =
        Order("MSFT", SIBLoad::kOneMinute, COleDateTime(2024, 1, 9, 20, 0, 0), COleDateTime(2024, 1, 9, 20, 30, 0));
    order.m_exportMode = SIBLoad::kDirectOutput;
    ASSERT_NO_FATAL_FAILURE(SendOrders({order}));
    ASSERT_TRUE(WaitForLine("Export of MSFT 1 Minute failed")) << AllLines(StatusLines(m_window));
    boxes.Stop();
    const std::vector<CBoxWatcher::SeenBox> seen = boxes.GetSeen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Fennick detected that TradeStation build  is installed. Please update your TradeStation "
                            "to build 5.0.822.0 before using direct output interface!");
    EXPECT_EQ(seen[1].text, "Unable to open Direct output interface. Do you want to try initialize it again?");
    m_host->Stop();
    EXPECT_EQ(m_host->LogLines(),
              (std::vector<std::string>{"InitDataClient 1", "factory IDVExternal notify", "notified 4", "unloaded"}))
        << "nothing reached the platform";
}

}  // namespace

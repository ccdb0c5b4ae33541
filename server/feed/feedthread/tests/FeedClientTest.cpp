// The feed thread and the feed control under Wine, against the TWS simulator, with a harness
// playing the main window: connecting, status reports, feed records, connection loss,
// disconnect and shut-down.
#include "server/feed/feedthread/tests/FeedMainWindowHarness.h"
#include "server/feed/options/tests/IsolatedCurrentUser.h"

#include "framework/afx/AppName.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/Mutex.h"
#include "neighbours/tws-simulator/TwsSimulator.h"
#include "server/feed/channels/ChannelNames.h"
#include "server/feed/channels/ChannelStorage.h"
#include "server/feed/feedthread/ClientIB.h"
#include "server/feed/feedthread/DataFeedClient.h"
#include "server/feed/feedthread/TwsDialogConfirmer.h"
#include "server/feed/options/RegistryOptionsSet.h"
#include "server/symbols/config/SymbolConfigArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

const std::string kReady = std::string("7 ") + CClientIB::kReadyText;
const std::string kMainReady = std::string("12 ") + CClientIB::kReadyText;
const std::string kRefused = std::string("7 ") + CClientIB::kRefusalText;

// A port on which nothing listens.
unsigned short FreePort()
{
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET probe = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::closesocket(probe);
    return ::ntohs(address.sin_port);
}

CSymbolConfig Stock(const std::string& symbol)
{
    CSymbolConfig config;
    config.vendorSymbol = symbol;
    config.contract.symbol = symbol;
    config.contract.secType = "STK";
    config.contract.exchange = "SMART";
    config.contract.primaryExchange = "NASDAQ";
    config.contract.currency = "USD";
    return config;
}

class FeedClientTest : public IsolatedCurrentUserTest {
protected:
    void SetUp() override
    {
        IsolatedCurrentUserTest::SetUp();
        AfxSetAppName("zorvfeedtest");
        m_previousBox = afx::SetMessageBoxHandler([this](const std::string& text, unsigned) {
            std::lock_guard<std::mutex> lock(m_boxLock);
            m_boxes.push_back(text);
            return static_cast<int>(afx::kIdOk);
        });
    }

    void TearDown() override
    {
        if (feed) {
            feed->Shutdown(CShutdownInfo());
        }
        harness.reset();
        feed.reset();
        if (simulator) {
            simulator->Stop();
        }
        afx::SetMessageBoxHandler(m_previousBox);
        IsolatedCurrentUserTest::TearDown();
    }

    void StartSimulator(const std::string& scriptText)
    {
        CSimScript script;
        std::string error;
        ASSERT_TRUE(CSimScript::Parse(scriptText, script, error)) << error;
        simulator = std::make_unique<CTwsSimulator>(176, script);
        ASSERT_TRUE(simulator->Start(0));
        WriteOptions(simulator->GetPort());
    }

    static void WriteOptions(unsigned port, std::uint32_t rejectSingleSize = 0, std::uint32_t autoLogMess = 0)
    {
        CRegistryOptionsSet options;
        options.m_host = "127.0.0.1";
        options.m_port = port;
        options.m_clientId = 3;
        options.m_rejectSingleSize = rejectSingleSize;
        options.m_autoLogMess = autoLogMess;
        options.m_ruvSysTrace = 0;
        ASSERT_TRUE(options.SaveOptions());
    }

    void StartFeed()
    {
        feed = std::make_unique<CDataFeedClient>();
        harness = std::make_unique<CFeedMainWindowHarness>(*feed);
        feed->SetMainWindow(harness->GetWindow());
        ASSERT_TRUE(feed->Startup(CStartupInfo()));
    }

    void ConnectFeed()
    {
        const std::size_t connected = harness->CountReports("6");
        ASSERT_TRUE(feed->Connect(CStartupInfo()));
        ASSERT_TRUE(WaitFor([&] { return harness->CountReports("6") > connected; }));
    }

    void Advise(const std::vector<std::string>& names)
    {
        CSymbolConfigArray symbols;
        for (const std::string& name : names) {
            symbols.Add(Stock(name));
        }
        int index = -2;
        ASSERT_TRUE(feed->AdviseSymbols(CAdviseSymbolInfo(), &symbols, &index));
        EXPECT_EQ(index, 0);
    }

    static bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 15000)
    {
        return CFeedMainWindowHarness::PumpUntil(done, timeoutMs);
    }

    bool WaitForTickRecord(const std::string& fields)
    {
        return WaitFor([&] {
            const auto records = harness->GetTickRecords();
            return std::find(records.begin(), records.end(), fields) != records.end();
        });
    }

    std::vector<SimRequest> Requests(const std::string& name) const
    {
        std::vector<SimRequest> out;
        for (const SimRequest& request : simulator->GetLog().GetAll()) {
            if (request.name == name) {
                out.push_back(request);
            }
        }
        return out;
    }

    std::vector<std::string> Boxes()
    {
        std::lock_guard<std::mutex> lock(m_boxLock);
        return m_boxes;
    }

    std::unique_ptr<CTwsSimulator> simulator;
    std::unique_ptr<CDataFeedClient> feed;
    std::unique_ptr<CFeedMainWindowHarness> harness;

private:
    afx::MessageBoxCaptionHandler m_previousBox;
    std::mutex m_boxLock;
    std::vector<std::string> m_boxes;
};

}  // namespace

TEST_F(FeedClientTest, ConnectReportsReadyThenConnectedAndRepeatsItWhileConnected)
{
    StartSimulator("");
    StartFeed();
    ConnectFeed();
    EXPECT_EQ(harness->GetReports(), (std::vector<std::string>{kReady, kMainReady, "6"}));
    const auto starts = Requests("START_API");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].id, 3) << "the client id of the options";

    harness->Clear();
    ConnectFeed();
    EXPECT_EQ(harness->GetReports(), (std::vector<std::string>{kReady, kMainReady, "6"}));
    EXPECT_EQ(Requests("START_API").size(), 1u) << "no second connection";
    EXPECT_EQ(harness->GetRefusedBlocks(), 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FeedClientTest, RefusalReportsTheRefusalTextAndNeverConnected)
{
    WriteOptions(FreePort());
    StartFeed();
    ASSERT_TRUE(feed->Connect(CStartupInfo()));
    ASSERT_TRUE(WaitFor([&] { return harness->CountReports(kRefused) == 2; }));
    CFeedMainWindowHarness::Pump(600);
    EXPECT_EQ(harness->GetReports(), (std::vector<std::string>{kRefused, "11", kRefused}));

    // Symbols advised after a refusal are answered, not left waiting.
    Advise({"MSFT"});
    ASSERT_TRUE(WaitFor([&] { return harness->GetAnsweredSymbols().size() == 1; }));
    EXPECT_EQ(harness->GetAnsweredSymbols()[0], "MSFT");
}

TEST_F(FeedClientTest, BidWithSizeBecomesOneRecordOfTheSubscribedContract)
{
    StartSimulator("on mktdata MSFT\n  tick bid 1.5 200\n");
    StartFeed();
    ConnectFeed();
    Advise({"MSFT"});
    ASSERT_TRUE(WaitFor([&] { return !harness->GetRecords().empty(); }));
    CFeedMainWindowHarness::Pump(200);
    EXPECT_EQ(harness->GetTickRecords(), (std::vector<std::string>{"{1.5,0,1}{1.5,200,0}"}));
    const CVendorData& record = harness->GetRecords()[0].data;
    EXPECT_EQ(record.m_symbol, "MSFT");
    EXPECT_EQ(record.m_secType, "STK");
    EXPECT_EQ(record.m_exchange, "SMART");
    EXPECT_EQ(record.m_currency, "USD");

    const auto requests = Requests("REQ_MKT_DATA");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, 1);
    EXPECT_EQ(requests[0].contract.symbol, "MSFT");
    EXPECT_EQ(requests[0].contract.secType, "STK");
    EXPECT_EQ(requests[0].contract.exchange, "SMART");
    EXPECT_EQ(requests[0].contract.primaryExchange, "") << "the primary exchange is never sent";
    EXPECT_EQ(requests[0].contract.currency, "USD");
}

// A burst of ticks, more than one channel buffer and one flush take: every record arrives in
// order, and the announcements are per batch, not per record.
TEST_F(FeedClientTest, ABurstOfTicksArrivesWholeInOrderWithFewAnnouncements)
{
    constexpr int kTicks = 1500;
    std::string script = "on mktdata MSFT\n";
    std::vector<std::string> expected;
    for (int i = 1; i <= kTicks; ++i) {
        script += "  tick volume " + std::to_string(i) + "\n";
        expected.push_back("{0," + std::to_string(i) + ",8}");
    }
    StartSimulator(script + "  tick close 9.75\n");
    StartFeed();
    ConnectFeed();
    Advise({"MSFT"});
    ASSERT_TRUE(WaitForTickRecord("{9.75,0,9}"));
    expected.push_back("{9.75,0,9}");
    EXPECT_EQ(harness->GetTickRecords(), expected);
    EXPECT_LE(harness->GetAnnouncementCount(), static_cast<std::size_t>(kTicks / 10));
}

struct TwsPairingCase {
    const char* name;
    std::uint32_t rejectSingleSize;
    const char* ticks;
    std::vector<std::string> records;
};

class FeedPairingTest : public FeedClientTest, public ::testing::WithParamInterface<TwsPairingCase> {};

TEST_P(FeedPairingTest, RecordsReachTheMainWindow)
{
    const TwsPairingCase& c = GetParam();
    // A close price ends every sequence, so the test knows when all has arrived.
    StartSimulator(std::string("on mktdata MSFT\n") + c.ticks + "  tick close 9.75\n");
    WriteOptions(simulator->GetPort(), c.rejectSingleSize);
    StartFeed();
    ConnectFeed();
    Advise({"MSFT"});
    ASSERT_TRUE(WaitForTickRecord("{9.75,0,9}"));
    std::vector<std::string> expected = c.records;
    expected.push_back("{9.75,0,9}");
    EXPECT_EQ(harness->GetTickRecords(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeedPairingTest,
    ::testing::Values(
        // A size of -1 is no size: the bid waits, as when TWS sends it without one.
        TwsPairingCase{"BidThenBid", 0, "  tick bid 1.5 -1\n  tick bid 1.6 -1\n  tick bidsize 300\n",
                       {"{1.5,0,1}", "{1.6,0,1}{1.6,300,0}"}},
        TwsPairingCase{"SingleSizeTakesThePreviousBid", 0, "  tick bid 1.5 200\n  tick bidsize 300\n",
                       {"{1.5,0,1}{1.5,200,0}", "{1.5,0,1}{1.5,300,0}"}},
        TwsPairingCase{"SingleSizeRejected", 1, "  tick bid 1.5 200\n  tick bidsize 300\n",
                       {"{1.5,0,1}{1.5,200,0}"}},
        TwsPairingCase{"AskMinusOneIgnored", 0, "  tick ask -1 0\n  tick asksize 300\n", {}},
        TwsPairingCase{"Volume", 0, "  tick volume 12345\n", {"{0,12345,8}"}}),
    [](const ::testing::TestParamInfo<TwsPairingCase>& info) { return std::string(info.param.name); });

TEST_F(FeedClientTest, ATickForAnUnknownIdCancelsIt)
{
    StartSimulator("on mktdata MSFT\n  tick #99 high 2.5\n  tick volume 5\n");
    StartFeed();
    ConnectFeed();
    Advise({"MSFT"});
    ASSERT_TRUE(WaitForTickRecord("{0,5,8}"));
    ASSERT_TRUE(WaitFor([&] { return !Requests("CANCEL_MKT_DATA").empty(); }));
    EXPECT_EQ(Requests("CANCEL_MKT_DATA")[0].id, 99);
    EXPECT_EQ(harness->GetTickRecords(), (std::vector<std::string>{"{0,5,8}"}));
}

struct LossCase {
    const char* name;
    const char* action;
    bool socketStaysOpen;
};

class FeedConnectionLossTest : public FeedClientTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(FeedConnectionLossTest, CancelsAnswersAndResubscribesWithNewIds)
{
    const LossCase& c = GetParam();
    StartSimulator(std::string("on mktdata MSFT once\n  tick volume 5\n  wait 200\n  ") + c.action +
                   "\non mktdata MSFT\n  tick volume 6\n");
    StartFeed();
    ConnectFeed();
    Advise({"MSFT", "AAPL"});
    ASSERT_TRUE(WaitFor([&] { return harness->CountReports("11") == 1; }));
    const auto& reports = harness->GetReports();
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[reports.size() - 2], "7 " + std::string(CClientIB::kClosedByTwsText));
    auto answered = harness->GetAnsweredSymbols();
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, (std::vector<std::string>{"AAPL", "MSFT"}));
    if (c.socketStaysOpen) {
        // Ticks already on their way for a cancelled id are cancelled again: at least both.
        EXPECT_TRUE(WaitFor([&] {
            std::vector<int> ids;
            for (const SimRequest& cancel : Requests("CANCEL_MKT_DATA")) {
                ids.push_back(cancel.id);
            }
            return std::count(ids.begin(), ids.end(), 1) >= 1 && std::count(ids.begin(), ids.end(), 2) >= 1;
        }));
    }

    // What the main window does on "disconnected": connect again, then advise what was answered.
    ConnectFeed();
    Advise({"MSFT", "AAPL"});
    ASSERT_TRUE(WaitForTickRecord("{0,6,8}"));
    // The simulator answers MSFT's request before it has read AAPL's, so the tick can come
    // first.
    ASSERT_TRUE(WaitFor([&] { return Requests("REQ_MKT_DATA").size() >= 4; }));
    const auto requests = Requests("REQ_MKT_DATA");
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].id, 3);
    EXPECT_EQ(requests[3].id, 4);
    EXPECT_EQ(requests[2].connection, c.socketStaysOpen ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedConnectionLossTest,
                         ::testing::Values(LossCase{"Error1100", "error #-1 1100 Connectivity lost", true},
                                           LossCase{"SocketDropped", "drop", false}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

TEST_F(FeedClientTest, DisconnectCancelsAnswersAndReports)
{
    // No random walk: ticks still unread when the socket closes would make it a reset, in
    // which the simulator may lose the last cancel.
    StartSimulator("on mktdata MSFT\n  tick volume 5\non mktdata AAPL\n  tick volume 6\n");
    StartFeed();
    ConnectFeed();
    Advise({"MSFT", "AAPL"});
    ASSERT_TRUE(WaitForTickRecord("{0,5,8}"));
    ASSERT_TRUE(WaitForTickRecord("{0,6,8}"));
    harness->Clear();
    ASSERT_TRUE(feed->Disconnect(CShutdownInfo()));
    ASSERT_TRUE(WaitFor([&] { return harness->CountReports("11") == 1; }));
    EXPECT_EQ(harness->GetReports(),
              (std::vector<std::string>{"7 " + std::string(CClientIB::kTerminatedText), "11"}));
    auto answered = harness->GetAnsweredSymbols();
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, (std::vector<std::string>{"AAPL", "MSFT"}));
    ASSERT_TRUE(WaitFor([&] { return simulator->GetOpenConnections() == 0; }));
    const auto cancels = Requests("CANCEL_MKT_DATA");
    ASSERT_EQ(cancels.size(), 2u);
    EXPECT_EQ(cancels[0].id + cancels[1].id, 3);

    harness->Clear();
    Advise({"IBM"});
    ASSERT_TRUE(WaitFor([&] { return harness->GetAnsweredSymbols().size() == 1; }));
    EXPECT_EQ(Requests("REQ_MKT_DATA").size(), 2u) << "nothing is placed while disconnected";
}

TEST_F(FeedClientTest, ShutdownEndsTheThreadEvenWhileItIsStillReporting)
{
    StartSimulator("");
    StartFeed();
    // Nothing pumps here: the thread connects and reports while the shut-down waits for it.
    ASSERT_TRUE(feed->Connect(CStartupInfo()));
    feed->Shutdown(CShutdownInfo());
    EXPECT_FALSE(feed->IsFeedThreadAlive());
    EXPECT_EQ(feed->GetFeedThreadId(), 0u);
    EXPECT_EQ(harness->CountReports("6"), 1u) << "its reports were taken during the wait";
    EXPECT_FALSE(feed->Disconnect(CShutdownInfo()));
    EXPECT_FALSE(feed->Connect(CStartupInfo()));
    feed->Shutdown(CShutdownInfo());  // no thread: nothing to do
}

TEST_F(FeedClientTest, AFeedThreadThatEndsDuringItsStartFailsTheStartup)
{
    // Another object of the command channel's mutex name: the channel cannot be created, so
    // the new thread cannot open it and ends; the start must not wait for it for ever.
    CMutex squatter;
    bool existed = false;
    ASSERT_TRUE(squatter.Create(CChannelStorage::MakeFullName(channel_names::kMainToFeed) + "MUTEX", existed));
    StartSimulator("");
    feed = std::make_unique<CDataFeedClient>();
    harness = std::make_unique<CFeedMainWindowHarness>(*feed);
    feed->SetMainWindow(harness->GetWindow());
    EXPECT_FALSE(feed->Startup(CStartupInfo()));
    EXPECT_FALSE(feed->IsFeedThreadAlive());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Creating syncobject error!", "Starting feed thread Error!"}));
    EXPECT_FALSE(feed->Connect(CStartupInfo()));
}

TEST_F(FeedClientTest, ARetriedStartKeepsTheChannelsItMadeBefore)
{
    auto squatter = std::make_unique<CMutex>();
    bool existed = false;
    ASSERT_TRUE(squatter->Create(CChannelStorage::MakeFullName(channel_names::kMainToFeed) + "MUTEX", existed));
    StartSimulator("");
    feed = std::make_unique<CDataFeedClient>();
    harness = std::make_unique<CFeedMainWindowHarness>(*feed);
    feed->SetMainWindow(harness->GetWindow());
    ASSERT_FALSE(feed->Startup(CStartupInfo()));
    const std::size_t boxes = Boxes().size();
    // Someone still holds a channel of the first attempt, as a thread on its way out would.
    CChannelStorage holder(2);
    ASSERT_TRUE(holder.Create(channel_names::kRealTimeVendorToMain, false));

    // The main window retries the start; only the channel that was missing is made now.
    squatter.reset();
    EXPECT_TRUE(feed->Startup(CStartupInfo()));
    EXPECT_EQ(Boxes().size(), boxes);
    EXPECT_TRUE(feed->IsFeedThreadAlive());
    ConnectFeed();
}

TEST_F(FeedClientTest, OperationsWithoutAThreadFailAtOnce)
{
    CDataFeedClient idle;
    CSymbolConfigArray symbols;
    symbols.Add(Stock("MSFT"));
    int index = 7;
    EXPECT_FALSE(idle.Disconnect(CShutdownInfo()));
    EXPECT_FALSE(idle.AdviseSymbols(CAdviseSymbolInfo(), &symbols, &index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(idle.UnadviseSymbols(CUnadviseSymbolInfo(), &symbols, &index));
    EXPECT_EQ(index, -1);
    idle.Shutdown(CShutdownInfo());
    EXPECT_EQ(idle.GetFeedThreadId(), 0u);
}

TEST_F(FeedClientTest, UnadviseCancelsOnlyThatSymbol)
{
    StartSimulator("on mktdata MSFT\n  tick volume 5\n");
    StartFeed();
    ConnectFeed();
    Advise({"MSFT", "AAPL"});
    ASSERT_TRUE(WaitForTickRecord("{0,5,8}"));
    CSymbolConfigArray symbols;
    symbols.Add(Stock("AAPL"));
    int index = -2;
    ASSERT_TRUE(feed->UnadviseSymbols(CUnadviseSymbolInfo(), &symbols, &index));
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(WaitFor([&] { return Requests("CANCEL_MKT_DATA").size() == 1; }));
    EXPECT_EQ(Requests("CANCEL_MKT_DATA")[0].id, 2);
}

TEST_F(FeedClientTest, WithoutEasternTimeTheConnectStopsWithAMessage)
{
    StartSimulator("");
    IsolateLocalMachine();  // the feed thread reads the machine's zones when it is built
    StartFeed();
    ASSERT_TRUE(feed->Connect(CStartupInfo()));
    ASSERT_TRUE(WaitFor([&] { return !Boxes().empty(); }));
    CFeedMainWindowHarness::Pump(600);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Unable to locate data feed's time zone!"}));
    EXPECT_TRUE(harness->GetReports().empty());
    EXPECT_TRUE(Requests("START_API").empty());
}

namespace {

int g_enterPresses = 0;

LRESULT CALLBACK FakeTwsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        ++g_enterPresses;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TEST_F(FeedClientTest, WithAutoLogMessEnterIsPressedInTheTwsWindowUntilTheConnectionIsUp)
{
    StartSimulator("");
    WriteOptions(simulator->GetPort(), 0, 1);  // a press every 2 s while not settled
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &FakeTwsWindowProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZorvFakeTwsWindow";
    ::RegisterClassA(&windowClass);
    const HWND tws = ::CreateWindowExA(0, "ZorvFakeTwsWindow", "Trader Workstation", WS_OVERLAPPEDWINDOW, 0, 0,
                                       200, 100, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(tws, nullptr) << "CreateWindowExA failed with error " << ::GetLastError();
    g_enterPresses = 0;
    StartFeed();
    ConnectFeed();
    // The feed thread answers a connect while connected only after the first connect has set
    // its flags: from here on the helper sees the attempt settled, and the next press it makes
    // is its last.
    ConnectFeed();
    const int pressesBeforeSettled = g_enterPresses;
    ASSERT_TRUE(WaitFor([] { return g_enterPresses >= 1; }, 60000)) << "Enter never pressed in TWS's window";

    // A helper that went on pressing would press again one pace later; watched for several
    // paces, so a busy machine that delays it cannot hide it. A sound helper never presses
    // again, however long the watch.
    constexpr DWORD kWatchMs = 3 * CTwsDialogConfirmer::kPaceUnitMs;
    const auto pressedAfterSettled = [&] { return g_enterPresses - pressesBeforeSettled; };
    WaitFor([&] { return pressedAfterSettled() > 1; }, kWatchMs);
    EXPECT_LE(pressedAfterSettled(), 1) << "Enter pressed " << pressedAfterSettled()
                                        << " times in TWS's window after the connection was up";
    ::DestroyWindow(tws);
}

TEST_F(FeedClientTest, TwoServerInstancesUseTheirOwnChannels)
{
    StartSimulator("");
    StartFeed();
    ConnectFeed();
    char path[MAX_PATH];
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string peer(path);
    peer = peer.substr(0, peer.find_last_of("\\/") + 1) + "feed_client_peer.exe";
    const std::string ownName = CChannelStorage::MakeFullName(channel_names::kMainToFeed);
    std::string commandLine = "\"" + peer + "\" " + std::to_string(simulator->GetPort()) + " " + ownName;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(peer.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process));
    DWORD exitCode = STILL_ACTIVE;
    WaitFor([&] { return ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 60000);
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u) << "1: start, 2: message box, 3: same channel name, 4: no connection";
    EXPECT_EQ(Requests("START_API").size(), 2u);

    // This instance goes on as before.
    harness->Clear();
    ConnectFeed();
    EXPECT_TRUE(Boxes().empty());
}

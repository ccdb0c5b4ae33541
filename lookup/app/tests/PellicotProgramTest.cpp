// pellicot as its caller and its user meet it: started with a symbol against the simulated
// TWS, driven through its windows, judged by the result file, the cache file and what TWS was
// asked.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Controls.h"
#include "framework/testing/FileText.h"
#include "framework/testing/LeftoverCopies.h"
#include "framework/testing/ListView.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "framework/vcl/TMemoryStream.h"
#include "lookup/app/tests/FaultyTws.h"
#include "lookup/records/TIbContract.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

using namespace gui_driver;

namespace {

const char* const kScript =
    "on contract AAPL\n"
    "    details conId=265598 marketName=NMS tradingClass=NMS orderTypes=ALERT,LMT,MKT validExchanges=SMART,ISLAND\n"
    "    details conId=265599 exchange=ISLAND marketName=NMS tradingClass=NMS orderTypes=LMT validExchanges=ISLAND\n";

// Three options of the same underlying, for the options picker.
const char* const kOptionScript =
    "on contract AAPL\n"
    "    details conId=4001 secType=OPT expiry=20250321 strike=180 right=C exchange=CBOE localSymbol=AAPLC180\n"
    "    details conId=4002 secType=OPT expiry=20250321 strike=180 right=P exchange=CBOE localSymbol=AAPLP180\n"
    "    details conId=4003 secType=OPT expiry=20250418 strike=190 right=C exchange=ISE localSymbol=AAPLC190\n";

constexpr int kChooserList = 200;
constexpr int kChooserReport = 201;
constexpr int kPickerList = 200;
constexpr int kPickerAdd = 101;
constexpr int kPickerSelectAll = 102;
constexpr int kStocks = 0;
constexpr int kOptions = 3;

std::string Fixture()
{
    std::ifstream in(LOOKUP_FIXTURES "/Pellicot.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The second contract of the script, as the tool stores it.
std::string IslandRecord()
{
    TIbContract c = TIbContract::Create(
        "1\r\nAAPL\r\nSTK\r\n\r\n0\r\n\r\nISLAND\r\nUSD\r\nAAPL\r\nNMS\r\nNMS\r\n265599\r\n0.01\r\n\r\nLMT\r\nISLAND\r\n");
    return c.ToStreamBytes();
}

CSimScript Script(const char* text = kScript)
{
    CSimScript script;
    std::string error;
    CSimScript::Parse(text, script, error);
    return script;
}

SIZE OuterSize(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// A port on the loopback where nothing listens (taken from the system, then let go).
unsigned short FreePort()
{
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::closesocket(s);
    return ntohs(address.sin_port);
}

class PellicotProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_simulator.Start(0));
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "pellicot-test-" + std::to_string(::GetCurrentProcessId()) + "\\";
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
        ::CreateDirectoryA((m_folder + "SymbolCache").c_str(), nullptr);
        ::DeleteFileA(CacheFile().c_str());
        ::DeleteFileA(ResultFile().c_str());
    }

    void TearDown() override
    {
        m_program.Terminate();
        m_program.WaitForExit(kDefaultTimeoutMs);
        m_simulator.Stop();
        ::DeleteFileA(CacheFile().c_str());
        ::DeleteFileA(ResultFile().c_str());
        ::RemoveDirectoryA((m_folder + "SymbolCache").c_str());
        ::RemoveDirectoryA(m_folder.c_str());
    }

    std::string CacheFile() const { return m_folder + "SymbolCache\\AAPL.STK"; }
    static std::string ResultFile() { return GetProgramFolder() + "Pellicot.txt"; }

    // Starts the tool as its caller does, in the test's own working folder, asking TWS at
    // `port` (the simulator's when 0) with several rows selectable, or one for `mode` "0".
    void Start(unsigned short port = 0, const std::string& mode = "1")
    {
        const std::string line = "\"" + GetProgramFolder() + "pellicot.exe\" -1 -1 " + mode + " AAPL 127.0.0.1 " +
                                 std::to_string(port != 0 ? port : m_simulator.GetPort());
        ASSERT_TRUE(EndLeftoverCopies("pellicot.exe"));
        ASSERT_TRUE(m_program.Start(line, m_folder));
        m_chooser = FindTopWindow(m_program.GetPid(), "", "Select a security type", kProgramStartTimeoutMs);
        ASSERT_NE(m_chooser, nullptr) << DescribeTopWindows(m_program.GetPid());
    }

    // Chooses a type (the chooser's row) as the user does and waits for its picker, titled
    // `title`, with `rows` contracts.
    void Choose(int item, const char* title, int rows)
    {
        HWND list = FindChild(m_chooser, kChooserList);
        ASSERT_NE(list, nullptr);
        HWND ok = FindChild(m_chooser, IDOK);
        // In the report view the types have their captions.
        ClickButton(FindChild(m_chooser, kChooserReport));
        ASSERT_TRUE(WaitUntil([&] { return GetListViewItemText(list, item) != ""; }));
        ASSERT_TRUE(ClickListViewItem(list, item));
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(ok) != FALSE; }));
        ClickButton(ok);
        m_picker = FindTopWindow(m_program.GetPid(), "", title);
        ASSERT_NE(m_picker, nullptr);
        HWND contracts = FindChild(m_picker, kPickerList);
        ASSERT_TRUE(WaitUntil([&] { return GetListViewItemCount(contracts) == rows; }));
    }

    void ChooseStocks(int rows) { Choose(kStocks, "Select a symbol", rows); }

    // Cancel in the picker ends the tool without a result file.
    void CancelLeavesNoResult()
    {
        ClickButton(FindChild(m_picker, IDCANCEL));
        ASSERT_TRUE(m_program.WaitForExit(kDefaultTimeoutMs));
        EXPECT_FALSE(ReadFileText(ResultFile()).has_value());
    }

    int ContractRequests() { return ContractRequests(m_simulator); }
    static int ContractRequests(CTwsSimulator& tws)
    {
        int count = 0;
        for (const SimRequest& request : tws.GetLog().GetAll()) {
            count += request.name == "REQ_CONTRACT_DATA";
        }
        return count;
    }

    CTwsSimulator m_simulator{176, Script()};
    CTestProcess m_program;
    std::string m_folder;
    HWND m_chooser = nullptr;
    HWND m_picker = nullptr;
};

}  // namespace

TEST_F(PellicotProgramTest, PickingAStockWritesTheResultFileAndTheCache)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ChooseStocks(2));
    HWND contracts = FindChild(m_picker, kPickerList);
    EXPECT_EQ(GetListViewItemText(contracts, 0, 0), "AAPL");
    EXPECT_EQ(GetListViewItemText(contracts, 0, 2), "SMART (ISLAND)");
    EXPECT_EQ(GetListViewItemText(contracts, 1, 2), "ISLAND");
    EXPECT_EQ(ContractRequests(), 1);
    // The cache is written once TWS has been quiet for a while; the user is still looking.
    ASSERT_TRUE(WaitUntil([&] { return ReadFileText(CacheFile()).has_value(); }, 20000));
    EXPECT_EQ(ReadFileText(CacheFile()).value_or(""), Fixture() + IslandRecord());

    ASSERT_TRUE(ClickListViewItem(contracts, 0));
    ClickButton(FindChild(m_picker, IDOK));
    ASSERT_TRUE(m_program.WaitForExit(kDefaultTimeoutMs));
    EXPECT_EQ(ReadFileText(ResultFile()).value_or("(none)"), Fixture());
}

TEST_F(PellicotProgramTest, AFreshCacheAsksNothingOfTwsAndCancelWritesNoFile)
{
    std::ofstream(CacheFile(), std::ios::binary) << Fixture();
    std::ofstream(ResultFile(), std::ios::binary) << "from an earlier run";
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_FALSE(ReadFileText(ResultFile()).has_value());
    ASSERT_NO_FATAL_FAILURE(ChooseStocks(1));
    ::Sleep(500);
    EXPECT_EQ(ContractRequests(), 0);
    ClickButton(FindChild(m_picker, IDCANCEL));
    ASSERT_TRUE(m_program.WaitForExit(kDefaultTimeoutMs));
    EXPECT_FALSE(ReadFileText(ResultFile()).has_value());
}

TEST_F(PellicotProgramTest, EachReconnectSendsTheNextClientId)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CBoxWatcher lost(m_program.GetPid());
    lost.Answer("Connection to IB TWS has been lost", IDOK);
    lost.Start();
    auto ids = [&] {
        std::vector<std::string> seen;
        for (const SimRequest& request : m_simulator.GetLog().GetAll()) {
            if (request.name == "CLIENT_ID" && !request.fields.empty()) {
                seen.push_back(request.fields.back());
            }
        }
        return seen;
    };
    for (std::size_t n = 1; n <= 4; ++n) {
        ASSERT_TRUE(WaitUntil([&] { return ids().size() == n; }, 20000)) << n;
        if (n < 4) {
            m_simulator.DropAll();
        }
    }
    EXPECT_EQ(ids(), (std::vector<std::string>{"4", "5", "6", "7"}));
    lost.Stop();
    ClickButton(FindChild(m_chooser, IDCANCEL));
    ASSERT_TRUE(m_program.WaitForExit(kDefaultTimeoutMs));
    EXPECT_FALSE(ReadFileText(ResultFile()).has_value());
}

TEST_F(PellicotProgramTest, OkWithNothingSelectedWritesAnEmptyResultFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ChooseStocks(2));
    ClickButton(FindChild(m_picker, IDOK));
    ASSERT_TRUE(m_program.WaitForExit(kDefaultTimeoutMs));
    EXPECT_EQ(ReadFileText(ResultFile()).value_or("(none)"), "");
}

TEST_F(PellicotProgramTest, TheOptionsPickerTakesSeveralRowsAndItsAddDoesNothing)
{
    CTwsSimulator options(176, Script(kOptionScript));
    ASSERT_TRUE(options.Start(0));
    ASSERT_NO_FATAL_FAILURE(Start(options.GetPort()));
    EXPECT_EQ(OuterSize(m_chooser).cx, 514);
    EXPECT_EQ(OuterSize(m_chooser).cy, 364);
    ASSERT_NO_FATAL_FAILURE(Choose(kOptions, "Contract Selection", 3));
    EXPECT_EQ(OuterSize(m_picker).cx, 687);
    EXPECT_EQ(OuterSize(m_picker).cy, 598);
    HWND contracts = FindChild(m_picker, kPickerList);
    EXPECT_EQ(GetListViewItemText(contracts, 2, 0), "AAPL");
    EXPECT_EQ(GetListViewItemText(contracts, 2, 1), "AAPLC190");

    ClickButton(FindChild(m_picker, kPickerSelectAll));
    HWND add = FindChild(m_picker, kPickerAdd);
    ClickButton(add);
    // Add has no action. The picker takes its posted messages in order, so a mark posted after
    // the click shows once the click is done: a picker that Add had closed never shows it.
    ::PostMessageA(add, BM_SETSTATE, TRUE, 0);
    auto marked = [&] {
        DWORD_PTR state = 0;
        SendMessageTimeoutA(add, BM_GETSTATE, 0, 0, SMTO_BLOCK, kDefaultTimeoutMs, &state);
        return (state & BST_PUSHED) != 0;
    };
    EXPECT_TRUE(WaitUntil([&] { return marked() || !::IsWindowVisible(m_picker); }));
    EXPECT_TRUE(::IsWindowVisible(m_picker)) << "Add closed the picker";
    EXPECT_FALSE(ReadFileText(ResultFile()).has_value());
    ::PostMessageA(add, BM_SETSTATE, FALSE, 0);

    ClickButton(FindChild(m_picker, IDOK));
    ASSERT_TRUE(m_program.WaitForExit(kDefaultTimeoutMs));
    TMemoryStream result(ReadFileText(ResultFile()).value_or(""));
    std::vector<std::string> picked;
    while (result.Position() < result.Size()) {
        picked.push_back(TIbContract::Create(result).LocalSymbol.Data);
    }
    EXPECT_EQ(picked, (std::vector<std::string>{"AAPLC180", "AAPLP180", "AAPLC190"}));
    options.Stop();
}

TEST_F(PellicotProgramTest, WithTwsUnreachableTheLookupGoesThroughOnceTwsComesUp)
{
    const unsigned short port = FreePort();
    ASSERT_NO_FATAL_FAILURE(Start(port));
    CBoxWatcher boxes(m_program.GetPid());
    boxes.Start();
    // The user chooses while nothing listens, then starts TWS; the tool tries again every 10 s.
    ASSERT_NO_FATAL_FAILURE(ChooseStocks(0));
    CTwsSimulator later(176, Script());
    ASSERT_TRUE(later.Start(port)) << "port " << port << " was taken meanwhile";
    HWND contracts = FindChild(m_picker, kPickerList);
    ASSERT_TRUE(WaitUntil([&] { return GetListViewItemCount(contracts) == 2; })) << GetListViewItemCount(contracts);
    ASSERT_TRUE(ClickListViewItem(contracts, 0));
    ClickButton(FindChild(m_picker, IDOK));
    ASSERT_TRUE(m_program.WaitForExit(kDefaultTimeoutMs));
    EXPECT_EQ(ReadFileText(ResultFile()).value_or("(none)"), Fixture());
    EXPECT_EQ(ContractRequests(later), 1);
    boxes.Stop();
    // An unreachable TWS is no news: the tool simply tries again.
    EXPECT_TRUE(boxes.GetSeen().empty());
    later.Stop();
}

// What the user meets when TWS refuses the client (it closes the connection at once, or
// answers a server version that is no number): told so, and the lookup chosen meanwhile goes
// through once TWS accepts. A connection whose handshake failed carries no lookup: watched
// over two more refusals, no request reaches that TWS and the picker lists nothing.
TEST_F(PellicotProgramTest, ARejectedHandshakeIsToldAndTheLookupGoesThroughOnceTwsAccepts)
{
    for (const CFaultyTws::Mode mode : {CFaultyTws::Mode::Rejecting, CFaultyTws::Mode::BadVersion}) {
        SCOPED_TRACE(mode == CFaultyTws::Mode::Rejecting ? "connection closed" : "version not a number");
        CFaultyTws tws(mode);
        ASSERT_NO_FATAL_FAILURE(Start(tws.Port()));
        CBoxWatcher boxes(m_program.GetPid());
        boxes.Answer("Connection rejected by IB TWS", IDOK);
        boxes.Start();
        ASSERT_TRUE(boxes.WaitForBoxClosed("Connection rejected by IB TWS"));
        ASSERT_NO_FATAL_FAILURE(ChooseStocks(0));
        HWND contracts = FindChild(m_picker, kPickerList);
        const int opened = tws.Accepted();
        int requests = 0;
        int rows = 0;
        ASSERT_TRUE(WaitUntil([&] {
            requests = std::max(requests, tws.Requests());
            rows = std::max(rows, GetListViewItemCount(contracts));
            return tws.Accepted() >= opened + 2 || requests > 0 || rows > 0;
        })) << tws.Accepted();
        EXPECT_EQ(requests, 0) << "a lookup went over a connection whose handshake failed";
        EXPECT_EQ(rows, 0);

        tws.StopRejecting();
        ASSERT_TRUE(WaitUntil([&] { return GetListViewItemCount(contracts) == 1; }))
            << GetListViewItemCount(contracts);
        EXPECT_EQ(tws.Requests(), 1);
        ASSERT_TRUE(ClickListViewItem(contracts, 0));
        ClickButton(FindChild(m_picker, IDOK));
        ASSERT_TRUE(m_program.WaitForExit(kDefaultTimeoutMs));
        EXPECT_EQ(ReadFileText(ResultFile()).value_or("(none)"), IslandRecord());
        boxes.Stop();
        ::DeleteFileA(ResultFile().c_str());
        ::DeleteFileA(CacheFile().c_str());  // the next pass asks TWS afresh
    }
}

// pellicot as its caller and its user meet it: started with a symbol against the simulated
// TWS, driven through its windows, judged by the result file, the cache file and what TWS was
// asked.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Controls.h"
#include "framework/testing/FileText.h"
#include "framework/testing/ListView.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "lookup/records/TIbContract.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace gui_driver;

namespace {

const char* const kScript =
    "on contract AAPL\n"
    "    details conId=265598 marketName=NMS tradingClass=NMS orderTypes=ALERT,LMT,MKT validExchanges=SMART,ISLAND\n"
    "    details conId=265599 exchange=ISLAND marketName=NMS tradingClass=NMS orderTypes=LMT validExchanges=ISLAND\n";

constexpr int kChooserList = 200;
constexpr int kChooserReport = 201;
constexpr int kPickerList = 200;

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

CSimScript Script()
{
    CSimScript script;
    std::string error;
    CSimScript::Parse(kScript, script, error);
    return script;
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

    // Starts the tool as its caller does, in the test's own working folder.
    void Start()
    {
        const std::string line = "\"" + GetProgramFolder() + "pellicot.exe\" -1 -1 1 AAPL 127.0.0.1 " +
                                 std::to_string(m_simulator.GetPort());
        ASSERT_TRUE(m_program.Start(line, m_folder));
        m_chooser = FindTopWindow(m_program.GetPid(), "", "Select a security type");
        ASSERT_NE(m_chooser, nullptr);
    }

    // Chooses Stocks as the user does and waits for the stock picker with `rows` contracts.
    void ChooseStocks(int rows)
    {
        HWND list = FindChild(m_chooser, kChooserList);
        ASSERT_NE(list, nullptr);
        HWND ok = FindChild(m_chooser, IDOK);
        // In the report view the types have their captions.
        ClickButton(FindChild(m_chooser, kChooserReport));
        ASSERT_TRUE(WaitUntil([&] { return GetListViewItemText(list, 0) == "Stocks"; }));
        ASSERT_TRUE(ClickListViewItem(list, 0));
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(ok) != FALSE; }));
        ClickButton(ok);
        m_picker = FindTopWindow(m_program.GetPid(), "", "Select a symbol");
        ASSERT_NE(m_picker, nullptr);
        HWND contracts = FindChild(m_picker, kPickerList);
        ASSERT_TRUE(WaitUntil([&] { return GetListViewItemCount(contracts) == rows; }));
    }

    int ContractRequests()
    {
        int count = 0;
        for (const SimRequest& request : m_simulator.GetLog().GetAll()) {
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

// pellicot's boxes and its end as its user meets them: a box of the lookup thread stays above
// the stay-on-top chooser and picker under the program's name for as long as it is open,
// whether it came before the chooser or while it was up, and the lookup goes on once it is
// answered; closing the windows during an unanswered handshake tells nothing; and once the
// windows are answered the program ends at once, an open box with it.
#include "framework/testing/BoxOverWindow.h"
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Controls.h"
#include "framework/testing/FileText.h"
#include "framework/testing/LeftoverCopies.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "lookup/app/tests/FaultyTws.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <gtest/gtest.h>

#include <string>

using namespace gui_driver;

namespace {

constexpr int kList = 200;
constexpr int kReportView = 201;
constexpr int kStocks = 0;
const char* const kConversionError = "Error converting to double";

class PellicotBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "pellicot-box-test-" + std::to_string(::GetCurrentProcessId()) + "\\";
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
        ::CreateDirectoryA((m_folder + "SymbolCache").c_str(), nullptr);
        ::DeleteFileA(ResultFile().c_str());
    }

    void TearDown() override
    {
        m_program.Terminate();
        m_program.WaitForExit(kDefaultTimeoutMs);
        ::DeleteFileA(ResultFile().c_str());
        ::DeleteFileA(CacheFile().c_str());
        ::RemoveDirectoryA((m_folder + "SymbolCache").c_str());
        ::RemoveDirectoryA(m_folder.c_str());
    }

    static std::string ResultFile() { return GetProgramFolder() + "Pellicot.txt"; }
    std::string CacheFile() const { return m_folder + "SymbolCache\\AAPL.STK"; }

    // Starts the tool as its caller does, asking the TWS at `port` afresh: a cache of AAPL
    // would answer in its place.
    void Start(unsigned short port)
    {
        ::DeleteFileA(CacheFile().c_str());
        const std::string line =
            "\"" + GetProgramFolder() + "pellicot.exe\" -1 -1 1 AAPL 127.0.0.1 " + std::to_string(port);
        ASSERT_TRUE(EndLeftoverCopies("pellicot.exe"));
        ASSERT_TRUE(m_program.Start(line, m_folder));
        m_chooser = FindTopWindow(m_program.GetPid(), "", "Select a security type", kProgramStartTimeoutMs);
        ASSERT_NE(m_chooser, nullptr) << DescribeTopWindows(m_program.GetPid());
    }

    // Chooses stocks as the user does; the picker is there, whatever it lists.
    void ChooseStocks()
    {
        HWND list = FindChild(m_chooser, kList);
        HWND ok = FindChild(m_chooser, IDOK);
        ClickButton(FindChild(m_chooser, kReportView));
        ASSERT_TRUE(WaitUntil([&] { return GetListViewItemText(list, kStocks) != ""; }));
        ASSERT_TRUE(ClickListViewItem(list, kStocks));
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(ok) != FALSE; }));
        ClickButton(ok);
        m_picker = FindTopWindow(m_program.GetPid(), "", "Select a symbol");
        ASSERT_NE(m_picker, nullptr) << DescribeTopWindows(m_program.GetPid());
    }

    // The program is gone in a bounded wait; a caller waiting for it does not wait for ever.
    // It ended on its own, its lookup thread stopped: not by leaving behind a thread held by a
    // box that stayed on the screen alone.
    void ExpectEnded()
    {
        DWORD code = 0;
        EXPECT_TRUE(m_program.WaitForExit(kDefaultTimeoutMs, &code))
            << "still running after its windows were answered: " << DescribeTopWindows(m_program.GetPid());
        EXPECT_EQ(code, 0u) << "its lookup thread was left behind (2: held by a box)";
    }

    // The user meets `box` over the chooser, chooses stocks without answering it, and meets it
    // over the picker: above each, the whole time they look.
    void WatchBoxThroughTheChoice(HWND box)
    {
        EXPECT_EQ(WatchBoxOver(box, m_chooser), "") << "over the chooser";
        ASSERT_NO_FATAL_FAILURE(ChooseStocks());
        EXPECT_EQ(WatchBoxOver(box, m_picker), "") << "over the picker";
    }

    // Answers the box; the lookup the user chose goes on, and `rows` contracts fill the picker.
    void AnswerAndSeeTheLookupGoOn(HWND box, int rows)
    {
        ASSERT_TRUE(AnswerMessageBox(box, IDOK));
        HWND contracts = FindChild(m_picker, kList);
        EXPECT_TRUE(WaitUntil([&] { return GetListViewItemCount(contracts) == rows; }))
            << GetListViewItemCount(contracts);
        ClickButton(FindChild(m_picker, IDCANCEL));
        ExpectEnded();
    }

    CTestProcess m_program;
    std::string m_folder;
    HWND m_chooser = nullptr;
    HWND m_picker = nullptr;
};

}  // namespace

TEST_F(PellicotBoxTest, TheLookupThreadsBoxesShowAboveThePickerUnderTheProgramsName)
{
    CFaultyTws tws(CFaultyTws::Mode::BadNumbers);
    ASSERT_NO_FATAL_FAILURE(Start(tws.Port()));
    ASSERT_NO_FATAL_FAILURE(ChooseStocks());
    // One box for the strike, one for the minimum tick; the contract comes after both.
    for (const char* field : {"strike", "minimum tick"}) {
        SCOPED_TRACE(field);
        HWND box = FindMessageBox(m_program.GetPid());
        ASSERT_NE(box, nullptr) << DescribeTopWindows(m_program.GetPid());
        EXPECT_EQ(GetMessageBoxText(box), kConversionError);
        EXPECT_EQ(GetCaption(box), "pellicot");
        EXPECT_EQ(WatchBoxOver(box, m_picker), "");
        ASSERT_TRUE(AnswerMessageBox(box, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindow(box) == FALSE; }));
    }
    HWND contracts = FindChild(m_picker, kList);
    ASSERT_TRUE(WaitUntil([&] { return GetListViewItemCount(contracts) == 1; }));
    ClickButton(FindChild(m_picker, IDCANCEL));
    ExpectEnded();
}

TEST_F(PellicotBoxTest, ABoxThatCameBeforeTheChooserStaysAboveItAndThePicker)
{
    // TWS refuses the client at once, while the tool is still putting up its chooser.
    CFaultyTws tws(CFaultyTws::Mode::BadVersion);
    ASSERT_NO_FATAL_FAILURE(Start(tws.Port()));
    HWND box = FindMessageBox(m_program.GetPid());
    ASSERT_NE(box, nullptr) << DescribeTopWindows(m_program.GetPid());
    EXPECT_EQ(GetMessageBoxText(box), "Connection rejected by IB TWS");
    ASSERT_NO_FATAL_FAILURE(WatchBoxThroughTheChoice(box));
    tws.StopRejecting();  // the user sets TWS right, then answers
    AnswerAndSeeTheLookupGoOn(box, 1);
}

TEST_F(PellicotBoxTest, ABoxThatCameWhileTheChooserWasUpStaysAboveThePicker)
{
    CSimScript script;
    std::string error;
    ASSERT_TRUE(CSimScript::Parse("on contract AAPL\n    details conId=265598\n    details conId=265599 exchange=ISLAND\n",
                                  script, error))
        << error;
    CTwsSimulator tws(176, script);
    ASSERT_TRUE(tws.Start(0));
    ASSERT_NO_FATAL_FAILURE(Start(tws.GetPort()));
    // Connected (the client id is the handshake's last field), then TWS drops the connection.
    ASSERT_TRUE(WaitUntil([&] {
        for (const SimRequest& request : tws.GetLog().GetAll()) {
            if (request.name == "CLIENT_ID") {
                return true;
            }
        }
        return false;
    }));
    tws.DropAll();
    HWND box = FindMessageBox(m_program.GetPid());
    ASSERT_NE(box, nullptr) << DescribeTopWindows(m_program.GetPid());
    EXPECT_EQ(GetMessageBoxText(box), "Connection to IB TWS has been lost");
    ASSERT_NO_FATAL_FAILURE(WatchBoxThroughTheChoice(box));
    AnswerAndSeeTheLookupGoOn(box, 2);
    tws.Stop();
}

TEST_F(PellicotBoxTest, ClosingTheChooserDuringAnUnansweredHandshakeTellsNothing)
{
    struct Close {
        const char* how;
        void (*act)(HWND chooser);
    };
    const Close closes[] = {
        {"Cancel", [](HWND chooser) { ClickButton(FindChild(chooser, IDCANCEL)); }},
        {"title bar", [](HWND chooser) { ::PostMessageA(chooser, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.how);
        CFaultyTws tws(CFaultyTws::Mode::Silent);
        ASSERT_NO_FATAL_FAILURE(Start(tws.Port()));
        CBoxWatcher boxes(m_program.GetPid());
        boxes.Start();
        ASSERT_TRUE(WaitUntil([&] { return tws.Greeted(); }));
        close.act(m_chooser);
        ExpectEnded();
        boxes.Stop();
        for (const CBoxWatcher::SeenBox& box : boxes.GetSeen()) {
            ADD_FAILURE() << "a box after the user closed the window: " << box.text;
        }
        EXPECT_FALSE(ReadFileText(ResultFile()).has_value());
    }
}

// An open box of the thread goes with the windows: the program ends by itself, its thread
// stopped (ExpectEnded), and does not leave the box alone on the screen while it waits for it.
TEST_F(PellicotBoxTest, AnsweringThePickerEndsTheProgramAtOnceWhateverItsThreadDoes)
{
    struct Case {
        const char* what;
        CFaultyTws::Mode tws;
        int button;          // of the picker
        const char* result;  // the result file, null for none
    };
    const Case cases[] = {
        {"OK while a box of the thread is open", CFaultyTws::Mode::BadNumbers, IDOK, ""},
        {"Cancel while a box of the thread is open", CFaultyTws::Mode::BadNumbers, IDCANCEL, nullptr},
        {"Cancel while TWS is silent", CFaultyTws::Mode::Silent, IDCANCEL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFaultyTws tws(c.tws);
        ASSERT_NO_FATAL_FAILURE(Start(tws.Port()));
        ASSERT_TRUE(WaitUntil([&] { return tws.Greeted(); }));
        ASSERT_NO_FATAL_FAILURE(ChooseStocks());
        if (c.tws == CFaultyTws::Mode::BadNumbers) {
            // Left open, as by a user who does not see it or does not care.
            ASSERT_NE(FindMessageBox(m_program.GetPid()), nullptr) << DescribeTopWindows(m_program.GetPid());
        }
        ClickButton(FindChild(m_picker, c.button));
        ExpectEnded();
        const auto result = ReadFileText(ResultFile());
        if (c.result == nullptr) {
            EXPECT_FALSE(result.has_value());
        } else {
            EXPECT_EQ(result.value_or("(none)"), c.result);
        }
        ::DeleteFileA(ResultFile().c_str());
    }
}

// The driver against its demo program, started as a separate process as the programs' tests
// will start theirs: finding, typing, selecting, clicking, reading a list view and answering
// message boxes across the process boundary.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Controls.h"
#include "framework/testing/FileText.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "framework/testing/tests/DemoIds.h"
#include "framework/testing/tests/DemoSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using namespace gui_driver;

namespace {

class GuiDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "gui-driver-test\\";
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
        ::DeleteFileA((m_folder + "demo-result.txt").c_str());
        ASSERT_TRUE(DeleteRegTree(kDemoSettingsKey));
        ASSERT_TRUE(WriteRegString(kDemoSettingsKey, "Greeting", "Ada"));
        ASSERT_TRUE(m_demo.Start("\"" + GetProgramFolder() + "gui-driver-demo.exe\"", m_folder));
        m_dialog = FindTopWindow(m_demo.GetPid(), "#32770", "Driver demo");
        ASSERT_NE(m_dialog, nullptr);
    }

    HWND Item(int id) const { return FindChild(m_dialog, id); }
    std::string Status() const { return GetText(Item(IDC_STATUS)); }

    std::string m_folder;
    CTestProcess m_demo;
    HWND m_dialog = nullptr;
};

TEST_F(GuiDriverTest, ReadsTheControlsOfAnotherProcess)
{
    EXPECT_FALSE(IsMessageBox(m_dialog));
    EXPECT_EQ(GetText(Item(IDC_NAME)), "Ada");  // the setting written before the start
    EXPECT_EQ(GetComboItems(Item(IDC_KIND)), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(FindChild(m_dialog, "Button", "&Show"), Item(IDC_SHOW));
    EXPECT_EQ(FindChild(m_dialog, "button", "No such button"), nullptr);

    const HWND rows = Item(IDC_ROWS);
    ASSERT_EQ(GetListViewItemCount(rows), 3);
    EXPECT_EQ(GetListViewItemText(rows, 1, 0), "IBM");
    EXPECT_EQ(GetListViewItemText(rows, 1, 1), "81.20");
    EXPECT_EQ(GetListViewItemText(rows, 2, 1), "12.05");
    EXPECT_EQ(GetListViewItemText(rows, 7, 0), "");
}

TEST_F(GuiDriverTest, MissingWindowsAreNullAfterTheTimeout)
{
    EXPECT_EQ(FindTopWindow(m_demo.GetPid(), "#32770", "Another caption", 100), nullptr);
    EXPECT_EQ(FindTopWindow(m_demo.GetPid(), "Edit", "", 100), nullptr);
    EXPECT_EQ(FindMessageBox(m_demo.GetPid(), 100), nullptr);
    EXPECT_EQ(FindChild(m_dialog, 999), nullptr);
}

TEST_F(GuiDriverTest, TypedSelectedAndCheckedValuesReachTheProgramAndOkEndsIt)
{
    ASSERT_TRUE(SetText(Item(IDC_NAME), "Grace Hopper"));
    ASSERT_TRUE(SelectComboText(Item(IDC_KIND), "Gamma"));
    EXPECT_TRUE(WaitUntil([&] { return Status() == "Kind Gamma"; }));  // the owner was told
    EXPECT_FALSE(SelectComboText(Item(IDC_KIND), "Delta"));
    ASSERT_TRUE(SetCheck(Item(IDC_KEEP), true));
    ASSERT_TRUE(SetCheck(Item(IDC_KEEP), true));  // already checked: stays so
    EXPECT_TRUE(IsChecked(Item(IDC_KEEP)));

    DWORD exitCode = 99;
    EXPECT_FALSE(m_demo.WaitForExit(50, &exitCode));
    EXPECT_TRUE(m_demo.IsRunning());
    ClickButton(Item(IDOK));
    ASSERT_TRUE(m_demo.WaitForExit(kDefaultTimeoutMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(ReadFileText(m_folder + "demo-result.txt"), "Grace Hopper|Gamma|yes");  // in its working folder
}

TEST_F(GuiDriverTest, PostedCommandCancelsTheDialog)
{
    PostCommand(m_dialog, IDCANCEL);
    DWORD exitCode = 0;
    ASSERT_TRUE(m_demo.WaitForExit(kDefaultTimeoutMs, &exitCode));
    EXPECT_EQ(exitCode, static_cast<DWORD>(DEMO_EXIT_CANCELLED));
    EXPECT_FALSE(ReadFileText(m_folder + "demo-result.txt").has_value());
}

TEST_F(GuiDriverTest, ClickOnAListRowReachesTheProgram)
{
    ASSERT_TRUE(ClickListViewItem(Item(IDC_ROWS), 1));
    EXPECT_TRUE(WaitUntil([&] { return Status() == "Picked IBM"; })) << Status();
    ASSERT_TRUE(ClickListViewItem(Item(IDC_ROWS), 2));
    EXPECT_TRUE(WaitUntil([&] { return Status() == "Picked ORCL"; })) << Status();
    EXPECT_FALSE(ClickListViewItem(Item(IDC_ROWS), 5));
}

TEST_F(GuiDriverTest, MessageBoxIsFoundReadAndAnswered)
{
    ClickButton(Item(IDC_SHOW));
    const HWND box = FindMessageBox(m_demo.GetPid());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(IsMessageBox(box));
    EXPECT_EQ(GetCaption(box), "Driver demo");
    EXPECT_EQ(GetMessageBoxText(box), "Name: Ada\nKind: Alpha\nKeep: no");
    EXPECT_FALSE(AnswerMessageBox(box, IDOK));  // a yes/no box has no OK button
    ASSERT_TRUE(AnswerMessageBox(box, IDNO));
    EXPECT_TRUE(WaitUntil([&] { return ReadRegDword(kDemoSettingsKey, "Answer") == DWORD{IDNO}; }));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
}

TEST_F(GuiDriverTest, BoxWatcherAnswersByRuleRecordsEveryBoxAndLeavesUnmatchedOnesOpen)
{
    CBoxWatcher watcher(m_demo.GetPid());
    watcher.Answer("Keep: no", IDYES);
    watcher.Start();

    ClickButton(Item(IDC_SHOW));
    ASSERT_TRUE(watcher.WaitForBox("Keep: no"));
    EXPECT_TRUE(WaitUntil([&] { return ReadRegDword(kDemoSettingsKey, "Answer") == DWORD{IDYES}; }));

    ASSERT_TRUE(SetCheck(Item(IDC_KEEP), true));
    ClickButton(Item(IDC_SHOW));
    ASSERT_TRUE(watcher.WaitForBox("Keep: yes"));
    const HWND open = FindMessageBox(m_demo.GetPid());
    ASSERT_NE(open, nullptr);  // no rule: the test answers it
    ASSERT_TRUE(AnswerMessageBox(open, IDNO));
    EXPECT_TRUE(WaitUntil([&] { return ReadRegDword(kDemoSettingsKey, "Answer") == DWORD{IDNO}; }));
    watcher.Stop();

    const std::vector<CBoxWatcher::SeenBox> seen = watcher.GetSeen();
    ASSERT_EQ(seen.size(), 2u);  // each box once, however long it stayed open
    EXPECT_EQ(seen[0].caption, "Driver demo");
    EXPECT_EQ(seen[0].text, "Name: Ada\nKind: Alpha\nKeep: no");
    EXPECT_EQ(seen[0].answer, IDYES);
    EXPECT_EQ(seen[1].text, "Name: Ada\nKind: Alpha\nKeep: yes");
    EXPECT_EQ(seen[1].answer, 0);
    EXPECT_FALSE(watcher.HasSeen("Kind: Beta"));
}

TEST(GuiDriverProcessTest, AProgramsOutputAndErrorsGoToTheFileGivenAtItsStart)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string output = std::string(temp) + "gui-driver-output.txt";
    std::ofstream(output) << "left from an earlier run\n";
    CTestProcess program;
    ASSERT_TRUE(program.Start("cmd.exe /c echo printed& echo complained 1>&2", std::string(), output));
    ASSERT_TRUE(program.WaitForExit(kDefaultTimeoutMs)) << DescribeTopWindows(program.GetPid());
    const std::string text = ReadFileText(output).value_or(std::string());
    EXPECT_EQ(text.rfind("printed", 0), 0u) << text;
    EXPECT_NE(text.find("complained"), std::string::npos) << text;
    EXPECT_EQ(text.find("earlier"), std::string::npos) << "emptied first: " << text;
    ::DeleteFileA(output.c_str());
}

TEST(GuiDriverRegistryTest, ValuesRoundTripAndMissingOnesAreEmpty)
{
    const std::string key = "Software\\Zorv tests\\GUI driver registry";
    ASSERT_TRUE(DeleteRegTree(key));
    EXPECT_TRUE(DeleteRegTree(key));  // gone already: still fine
    EXPECT_FALSE(ReadRegString(key, "Text").has_value());
    ASSERT_TRUE(WriteRegString(key + "\\Nested", "Text", "a value"));
    ASSERT_TRUE(WriteRegDword(key, "Number", 0xFFFFFFFEu));
    EXPECT_EQ(ReadRegString(key + "\\Nested", "Text"), "a value");
    EXPECT_EQ(ReadRegDword(key, "Number"), 0xFFFFFFFEu);
    EXPECT_FALSE(ReadRegDword(key + "\\Nested", "Text").has_value());  // a string is no DWORD
    EXPECT_FALSE(ReadRegString(key, "Number").has_value());
    ASSERT_TRUE(DeleteRegTree(key));
    EXPECT_FALSE(ReadRegDword(key, "Number").has_value());
}

}  // namespace

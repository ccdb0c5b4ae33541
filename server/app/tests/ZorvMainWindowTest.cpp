// zorv.exe's main window as a user meets it: the symbol set opened at start, the views switched
// with the outlook bar, each view's pop-up menu, and the tray that keeps the minimised server.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Controls.h"
#include "framework/testing/FileText.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "framework/afx/AfxRes.h"
#include "server/app/res/resource.h"
#include "server/app/tests/MainWindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

using namespace gui_driver;
using namespace zorv_driver;

namespace {

const char kSampleTitle[] = "Sample.qvs - Quoriant RT";
const char kUntitledTitle[] = "Untitled - Quoriant RT";

std::vector<std::string> FirstColumn(HWND list)
{
    std::vector<std::string> texts;
    for (int row = 0; row < GetListViewItemCount(list); ++row) {
        texts.push_back(GetListViewItemText(list, row));
    }
    return texts;
}

class ZorvMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ForgetSettings());
        UseInstallFolder(InstallFolder());
    }

    // Starts the server and waits for its main window with that caption and for the servers'
    // start, which enables the grid.
    HWND Start(const std::string& caption)
    {
        return zorv.Start() ? zorv.WaitForMainWindow(caption) : nullptr;
    }

    CZorvServer zorv;
};

TEST_F(ZorvMainWindow, TheDefaultSetOpensAtStartOnlyWhenAskedAndPresent)
{
    struct Case {
        const char* name;
        std::string path;
        DWORD autoLoad;
        const char* title;
        std::set<std::string> rows;
    };
    const Case cases[] = {
        {"sample", SamplePath(), 1, kSampleTitle, {"AAPL", "ES 202612", "IBM", "MSFT"}},
        {"missing file", InstallFolder() + "\\samples\\Missing.qvs", 1, kUntitledTitle, {}},
        {"not asked", SamplePath(), 0, kUntitledTitle, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteRegString(kOptionsKey, "defaultCfg", c.path));
        ASSERT_TRUE(WriteRegDword(kOptionsKey, "autoLoad", c.autoLoad));
        HWND frame = Start(c.title);
        ASSERT_NE(frame, nullptr);
        HWND list = FindShownList(frame);
        EXPECT_TRUE(WaitUntil([&] { return GetListViewItemCount(list) == static_cast<int>(c.rows.size()); }));
        const std::vector<std::string> shown = FirstColumn(list);
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), c.rows);
        // Nothing is said about a default set that is not there.
        EXPECT_EQ(FindMessageBox(zorv.Pid(), 500), nullptr);
        zorv.Process().Terminate();
        zorv.Process().WaitForExit(10000);
    }
}

TEST_F(ZorvMainWindow, TheOutlookBarShowsEachViewWithItsToolBar)
{
    ASSERT_TRUE(SetAutoLoad(SamplePath()));
    HWND frame = Start(kSampleTitle);
    ASSERT_NE(frame, nullptr);
    struct Case {
        int item;
        const char* firstRow;
        int rows;
        int ownCommand;  // a button only this view's tool bar has
    };
    const Case cases[] = {
        {1, "TECH AVERAGE", 1, ID_ADD_COMPOSITE},
        {2, "Stock", 1, ID_ADD_TEMPLATE},
        {0, "MSFT", 4, ID_ADD_SYMBOL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstRow);
        ASSERT_TRUE(ClickOutlookBarItem(frame, c.item));
        EXPECT_TRUE(WaitUntil([&] { return GetListViewItemText(FindShownList(frame), 0) == c.firstRow; }));
        EXPECT_EQ(GetListViewItemCount(FindShownList(frame)), c.rows);
        for (const Case& other : cases) {
            EXPECT_EQ(FindShownToolBarWith(frame, other.ownCommand) != nullptr, &other == &c) << other.ownCommand;
        }
        // The file and collection bars stay with every view.
        EXPECT_NE(FindShownToolBarWith(frame, ID_FILE_OPEN), nullptr);
        EXPECT_NE(FindShownToolBarWith(frame, ID_START_COLLECTION), nullptr);
    }
}

TEST_F(ZorvMainWindow, EachViewsPopUpMenuActsOnThatView)
{
    // The template table is the install folder's, which the other tests use too.
    const std::string tablePath = InstallFolder() + "\\user\\zorv.itb";
    CRestoredFile table(tablePath);
    ASSERT_TRUE(SetAutoLoad(SamplePath()));
    HWND frame = Start(kSampleTitle);
    ASSERT_NE(frame, nullptr);
    struct Case {
        int item;          // the outlook bar's item that shows the view
        const char* name;  // the view's first row, which the menu's fourth item deletes
        const char* question;
        int answer;
    };
    const Case cases[] = {
        {0, "MSFT", "Do you want to delete the symbol MSFT ?", IDNO},
        {1, "TECH AVERAGE", "Do you want to delete the symbol TECH AVERAGE ?", IDYES},
        {2, "Stock", "Do you want to delete the Collection template Stock ?", IDNO},
        {2, "Stock", "Do you want to delete the Collection template Stock ?", IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + (c.answer == IDYES ? " Yes" : " No"));
        ASSERT_TRUE(ClickOutlookBarItem(frame, c.item));
        // Until the click is handled the view before stays shown: wait for this view's own row.
        HWND list = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            list = FindShownList(frame);
            return GetListViewItemText(list, 0) == c.name;
        }));
        const int rows = GetListViewItemCount(list);
        ASSERT_TRUE(ClickListViewItem(list, 0));
        // The keyboard's request (Shift+F10 or the menu key) carries no point.
        ::PostMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
        HWND menu = FindPopupMenu(zorv.Pid());
        ASSERT_NE(menu, nullptr);
        ChooseMenuItem(menu, 3);
        HWND box = FindMessageBox(zorv.Pid());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(GetMessageBoxText(box), c.question);
        AnswerMessageBox(box, c.answer);
        EXPECT_TRUE(WaitUntil([box] { return !::IsWindow(box); }));

        const bool deleted = c.answer == IDYES;
        EXPECT_TRUE(WaitUntil([&] {
            return GetListViewItemCount(list) == (deleted ? rows - 1 : rows) &&
                   (GetListViewItemText(list, 0) == c.name) != deleted;
        }));
        if (c.item == 2) {
            // A template goes from the table's file at once.
            EXPECT_TRUE(WaitUntil([&] {
                const std::string file = ReadFileText(tablePath).value_or(std::string());
                return !file.empty() && (file.find(c.name) != std::string::npos) != deleted;
            }));
        }
    }
}

TEST_F(ZorvMainWindow, MinimisedTheServerLivesInTheTrayUntilShowWindow)
{
    HWND frame = Start(kUntitledTitle);
    ASSERT_NE(frame, nullptr);

    // Not connected, the tray offers no "Start data collection": chosen anyway, it starts
    // nothing. The About box chosen after it shows once the choice before it was handled.
    HWND collectionBar = FindShownToolBarWith(frame, ID_START_COLLECTION);
    ASSERT_NE(collectionBar, nullptr);
    HWND menu = OpenTrayMenu(frame, zorv.Pid());
    ASSERT_NE(menu, nullptr);
    ChooseMenuItem(menu, 2);  // "Start data collection"
    ASSERT_TRUE(WaitUntil([menu] { return !::IsWindow(menu); }));
    menu = OpenTrayMenu(frame, zorv.Pid());
    ASSERT_NE(menu, nullptr);
    ChooseMenuItem(menu, 1);  // "About Quoriant RT..."
    HWND about = FindTopWindow(zorv.Pid(), "#32770", "Quoriant RT 3.2 for IB");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(::SendMessageA(collectionBar, TB_ISBUTTONCHECKED, ID_START_COLLECTION, 0), 0);
    EXPECT_NE(::SendMessageA(collectionBar, TB_ISBUTTONCHECKED, ID_STOP_COLLECTION, 0), 0);
    ClickButton(FindChild(about, IDOK));
    ASSERT_TRUE(WaitUntil([about] { return !::IsWindow(about); }));
    ::PostMessageA(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitUntil([frame] { return !::IsWindowVisible(frame); }));
    EXPECT_TRUE(zorv.Process().IsRunning());

    menu = OpenTrayMenu(frame, zorv.Pid());
    ASSERT_NE(menu, nullptr);
    ChooseMenuItem(menu, 0);  // "Show window"
    EXPECT_TRUE(WaitUntil([frame] { return ::IsWindowVisible(frame) && !::IsIconic(frame); }));
}

}  // namespace

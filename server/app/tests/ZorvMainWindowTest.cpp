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

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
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

std::vector<int> ColumnWidths(HWND list)
{
    std::vector<int> widths;
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int count = static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int column = 0; column < count; ++column) {
        widths.push_back(static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0)));
    }
    return widths;
}

// The columns narrower than the list view's own measure of their cells (its auto size), each
// as "column: width < needed"; every column is put back as it was.
std::vector<std::string> ColumnsCuttingTheirCells(HWND list)
{
    std::vector<std::string> cut;
    const std::vector<int> widths = ColumnWidths(list);
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        ::SendMessageA(list, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        const int needed = static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
        ::SendMessageA(list, LVM_SETCOLUMNWIDTH, column, widths[static_cast<std::size_t>(column)]);
        if (widths[static_cast<std::size_t>(column)] < needed) {
            cut.push_back(std::to_string(column) + ": " + std::to_string(widths[static_cast<std::size_t>(column)]) +
                          " < " + std::to_string(needed));
        }
    }
    return cut;
}

// The width in pixels of the dark ink of the first column's text in `row`, as the screen shows it.
int DrawnTextWidth(HWND list, int row)
{
    RECT cell = {};
    if (!GetListViewItemRect(list, row, &cell)) {
        return 0;
    }
    const int width = cell.right - cell.left;
    const int height = cell.bottom - cell.top;
    POINT corner = {cell.left, cell.top};
    ::ClientToScreen(list, &corner);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, corner.x, corner.y, SRCCOPY);
    ::GdiFlush();
    int left = width;
    int right = -1;
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const DWORD pixel = pixels[y * width + x];
            if (((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF)) / 3 < 96) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return right >= left ? right - left + 1 : 0;
}

// The grid font the server stored; a weight of 0 without one.
LOGFONTA StoredGridFont()
{
    LOGFONTA font = {};
    DWORD size = sizeof font;
    if (::RegGetValueA(HKEY_CURRENT_USER, kOptionsKey, "gridFont", RRF_RT_REG_BINARY, nullptr, &font, &size) !=
        ERROR_SUCCESS) {
        return LOGFONTA{};
    }
    return font;
}

// The width of `text` in `font`, and in the same font not bold.
std::pair<int, int> TextWidths(const LOGFONTA& font, const std::string& text)
{
    const auto measure = [&](const LOGFONTA& logFont) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HFONT created = ::CreateFontIndirectA(&logFont);
        HGDIOBJ previous = ::SelectObject(dc, created);
        SIZE extent = {};
        ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        ::SelectObject(dc, previous);
        ::DeleteObject(created);
        ::DeleteDC(dc);
        return static_cast<int>(extent.cx);
    };
    LOGFONTA regular = font;
    regular.lfWeight = FW_NORMAL;
    return {measure(font), measure(regular)};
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

// The user chooses a very large font and then 12 points again: the columns fit their headers
// and cells in each, as narrow again as before, and a bold font is measured and drawn bold.
TEST_F(ZorvMainWindow, AChosenFontFitsTheColumnsAgainNarrowerTooBoldAsWell)
{
    ASSERT_TRUE(SetAutoLoad(SamplePath()));
    HWND frame = Start(kSampleTitle);
    ASSERT_NE(frame, nullptr);
    HWND list = FindShownList(frame);
    ASSERT_TRUE(WaitUntil([list] { return GetListViewItemCount(list) == 4; }));
    const std::vector<std::string> rows = FirstColumn(list);
    const int future = static_cast<int>(std::find(rows.begin(), rows.end(), "ES 202612") - rows.begin());
    ASSERT_LT(future, 4);

    ASSERT_TRUE(ChooseGridFont(frame, zorv.Pid(), "Tahoma", "Regular", "12"));
    const std::vector<int> small = ColumnWidths(list);
    EXPECT_EQ(ColumnsCuttingTheirCells(list), std::vector<std::string>{}) << "in 12 points";
    ASSERT_TRUE(ChooseGridFont(frame, zorv.Pid(), "Tahoma", "Regular", "72"));
    EXPECT_EQ(ColumnsCuttingTheirCells(list), std::vector<std::string>{}) << "in 72 points";
    EXPECT_GT(ColumnWidths(list)[0], 2 * small[0]);
    ASSERT_TRUE(ChooseGridFont(frame, zorv.Pid(), "Tahoma", "Regular", "12"));
    EXPECT_EQ(ColumnWidths(list), small) << "back in 12 points";

    ASSERT_TRUE(ChooseGridFont(frame, zorv.Pid(), "Tahoma", "Bold", "12"));
    // The server stores the font once the dialog has gone.
    ASSERT_TRUE(WaitUntil([] { return StoredGridFont().lfWeight == FW_BOLD; }));
    const std::pair<int, int> bold = TextWidths(StoredGridFont(), "ES 202612");
    ASSERT_GT(bold.first, bold.second) << "bold and regular alike";
    // The symbol column, fitted to "ES 202612", grows by what bold adds to it: the grid measures
    // (and selects) the bold font, not the regular one.
    EXPECT_TRUE(WaitUntil([&] { return ColumnWidths(list)[0] - small[0] == bold.first - bold.second; }))
        << ColumnWidths(list)[0] << " px against " << small[0] << " px in regular";
    EXPECT_EQ(ColumnsCuttingTheirCells(list), std::vector<std::string>{}) << "in bold";

    // Drawn bold too. Wine draws its own Tahoma's bold with the regular glyphs (in any program:
    // only its measures grow), so this looks at a face with a bold of its own.
    ASSERT_TRUE(ChooseGridFont(frame, zorv.Pid(), "DejaVu Sans", "Bold", "12"));
    ASSERT_TRUE(WaitUntil([] {
        const LOGFONTA font = StoredGridFont();
        return font.lfWeight == FW_BOLD && std::string(font.lfFaceName) == "DejaVu Sans";
    }));
    const std::pair<int, int> dejaVu = TextWidths(StoredGridFont(), "ES 202612");
    ASSERT_GE(dejaVu.first - dejaVu.second, 4) << "bold and regular too alike to tell apart";
    // The ink of the text ends a pixel or two inside its advance; bold's is the nearer.
    int drawn = 0;
    EXPECT_TRUE(WaitUntil([&] {
        drawn = DrawnTextWidth(list, future);
        return std::abs(drawn - dejaVu.first) < std::abs(drawn - dejaVu.second);
    })) << "drawn " << drawn << " px wide; bold is " << dejaVu.first << ", regular " << dejaVu.second;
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

#include "framework/controls/GridCtrl.h"

#include "framework/controls/tests/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The owner's data lives outside the grid; the grid only asks.
class ProbeGrid : public CGridCtrl {
public:
    std::vector<std::string> prefix;  // per row; the text is prefix + column
    std::set<int> askedRows;
    std::vector<int> headerClicks;
    std::vector<UINT> keys;
    std::vector<int> doubleClicks;
    int collectedRow = -1;

protected:
    std::string GetCellText(int column, int row) override
    {
        askedRows.insert(row);
        return prefix.at(static_cast<size_t>(row)) + "c" + std::to_string(column);
    }
    int GetRowStyle(int row) override { return row == collectedRow ? 0 : 1; }
    void OnHeaderClick(int column) override { headerClicks.push_back(column); }
    void OnGridKeyDown(UINT vk) override { keys.push_back(vk); }
    void OnGridDblClick(int row) override { doubleClicks.push_back(row); }
};

class GridCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(window.m_hWnd, nullptr);
        RECT client = {};
        window.GetClientRect(&client);
        ASSERT_TRUE(grid.Create(client, window.m_hWnd, 100));
        ASSERT_EQ(grid.AddColumn("Symbol", 90, DT_NOPREFIX | DT_VCENTER, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER), 0);
        ASSERT_EQ(grid.AddColumn("Last Trade", 90, DT_NOPREFIX | DT_VCENTER, DT_END_ELLIPSIS | DT_RIGHT), 1);
        ASSERT_EQ(grid.AddColumn("Status", 90, DT_NOPREFIX | DT_VCENTER, DT_END_ELLIPSIS), 2);
        grid.prefix.resize(kRows);
        for (int row = 0; row < kRows; ++row) {
            grid.prefix[static_cast<size_t>(row)] = "r" + std::to_string(row);
        }
        grid.SetRowCount(kRows);
    }

    std::string ItemText(int row, int column)
    {
        char buffer[64] = {};
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        ::SendMessageA(grid.GetListHandle(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }

    POINT RowPoint(int row)
    {
        RECT rect = {};
        rect.left = LVIR_BOUNDS;
        ::SendMessageA(grid.GetListHandle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        return POINT{rect.left + 20, (rect.top + rect.bottom) / 2};
    }

    static constexpr int kRows = 5000;
    CTestWindow window;
    ProbeGrid grid;
};

TEST_F(GridCtrlTest, OnlyVisibleRowsAreAskedAndTextsAreNeverCached)
{
    ::UpdateWindow(window.m_hWnd);
    CTestWindow::Pump();
    ASSERT_FALSE(grid.askedRows.empty());
    const int perPage = static_cast<int>(::SendMessageA(grid.GetListHandle(), LVM_GETCOUNTPERPAGE, 0, 0));
    EXPECT_LE(*grid.askedRows.rbegin(), perPage + 1);
    EXPECT_EQ(grid.GetRowCount(), kRows);

    EXPECT_EQ(ItemText(4321, 1), "r4321c1");
    grid.prefix[4321] = "changed";
    EXPECT_EQ(ItemText(4321, 1), "changedc1");

    // A cell longer than the list view's buffer is cut, not written past it.
    grid.prefix[7] = std::string(5000, 'x');
    EXPECT_EQ(ItemText(7, 0), std::string(63, 'x'));
}

TEST_F(GridCtrlTest, RedrawAfterAllRowsChangedStillAsksOnlyThePage)
{
    CTestWindow::Pump();
    for (int round = 0; round < 20; ++round) {
        for (std::string& text : grid.prefix) {
            text += ".";
        }
        grid.askedRows.clear();
        grid.RedrawAll();
        ::UpdateWindow(grid.GetListHandle());
    }
    const int perPage = static_cast<int>(::SendMessageA(grid.GetListHandle(), LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_FALSE(grid.askedRows.empty());
    EXPECT_LE(grid.askedRows.size(), static_cast<size_t>(perPage + 2));
}

TEST_F(GridCtrlTest, HeaderClickCallsBackAndSortMarksReachTheHeader)
{
    HWND header = reinterpret_cast<HWND>(::SendMessageA(grid.GetListHandle(), LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    RECT second = {};
    ::SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    const LPARAM at = MAKELPARAM((second.left + second.right) / 2, (second.top + second.bottom) / 2);
    ::SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(header, WM_LBUTTONUP, 0, at);
    CTestWindow::Pump();
    EXPECT_EQ(grid.headerClicks, std::vector<int>{1});

    struct Case {
        int mark;
        int flags;
    };
    const Case cases[] = {{1, HDF_SORTDOWN}, {2, HDF_SORTUP}, {0, 0}};
    for (const Case& c : cases) {
        grid.SetSortMark(0, c.mark);
        EXPECT_EQ(grid.GetSortMark(0), c.mark);
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        ::SendMessageA(header, HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(item.fmt & (HDF_SORTUP | HDF_SORTDOWN), c.flags) << c.mark;
    }
    EXPECT_EQ(grid.GetSortMark(7), CGridCtrl::kSortNone);
}

TEST_F(GridCtrlTest, KeysDoubleClicksAndTheCurrentRow)
{
    CTestWindow::Pump();
    EXPECT_EQ(grid.GetCurRow(), -1);
    grid.SetCurRow(3);
    EXPECT_EQ(grid.GetCurRow(), 3);
    ::SendMessageA(grid.GetListHandle(), WM_KEYDOWN, VK_INSERT, 0);
    ::SendMessageA(grid.GetListHandle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(grid.keys, (std::vector<UINT>{VK_INSERT, VK_DOWN}));
    EXPECT_EQ(grid.GetCurRow(), 4);  // the grid's own handling still ran

    const POINT point = RowPoint(2);
    const LPARAM at = MAKELPARAM(point.x, point.y);
    ::SendMessageA(grid.GetListHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(grid.GetListHandle(), WM_LBUTTONUP, 0, at);
    ::SendMessageA(grid.GetListHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessageA(grid.GetListHandle(), WM_LBUTTONUP, 0, at);
    CTestWindow::Pump();
    ASSERT_FALSE(grid.doubleClicks.empty());
    EXPECT_EQ(grid.doubleClicks.back(), 2);
    EXPECT_EQ(grid.GetCurRow(), 2);
}

TEST_F(GridCtrlTest, RowStyleChoosesTheBackgroundOfEachRow)
{
    grid.collectedRow = 1;
    grid.SetRowColors(RGB(255, 0, 0), RGB(0, 0, 255));
    ::UpdateWindow(window.m_hWnd);
    CTestWindow::Pump();
    // Sample the empty right part of the last column, away from text and grid lines.
    auto background = [&](int row) {
        RECT rect = {};
        ::SendMessageA(grid.GetListHandle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        HDC dc = ::GetDC(grid.GetListHandle());
        const COLORREF color = ::GetPixel(dc, 270 - 6, (rect.top + rect.bottom) / 2);
        ::ReleaseDC(grid.GetListHandle(), dc);
        return color;
    };
    EXPECT_EQ(background(1), RGB(255, 0, 0));
    EXPECT_EQ(background(2), RGB(0, 0, 255));
}

TEST_F(GridCtrlTest, FontIsTheGridsOwnCopy)
{
    LOGFONTA font = {};
    font.lfHeight = -19;
    lstrcpyA(font.lfFaceName, "Tahoma");
    grid.SetGridFont(font);
    font.lfHeight = -5;  // the caller's structure no longer matters
    LOGFONTA read = {};
    ASSERT_TRUE(grid.GetGridFont(&read));
    EXPECT_EQ(read.lfHeight, -19);
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageA(grid.GetListHandle(), WM_GETFONT, 0, 0)) != nullptr, true);
}

}  // namespace

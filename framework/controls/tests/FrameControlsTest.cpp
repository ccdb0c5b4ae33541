#include "framework/controls/GfxOutBarCtrl.h"
#include "framework/controls/GfxSplitterWnd.h"

#include "framework/controls/tests/TestWindow.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

const UINT kOutBarMessage = WM_USER + 101;

// The frame's side: records the outlook bar's notifications.
class NotifiedWindow : public CTestWindow {
public:
    std::vector<std::pair<WPARAM, LPARAM>> notes;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message != kOutBarMessage) {
            return FALSE;
        }
        notes.emplace_back(wParam, lParam);
        *result = 1;
        return TRUE;
    }
};

void Click(HWND window, const RECT& at)
{
    const LPARAM point = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageA(window, WM_LBUTTONUP, 0, point);
}

TEST(GfxOutBarCtrl, ClickingAnItemPostsItsIndexAndACaptionOpensItsFolder)
{
    NotifiedWindow frame;
    CGfxOutBarCtrl bar;
    const RECT rect = {0, 0, 120, 300};
    ASSERT_TRUE(bar.Create(rect, frame, 1, frame, kOutBarMessage));
    EXPECT_EQ(bar.GetSelFolder(), -1);
    EXPECT_EQ(bar.AddFolder("Symbol set"), 0);
    EXPECT_EQ(bar.AddFolder("Data collection"), 1);
    EXPECT_EQ(bar.InsertItem(0, 0, "Symbol set", 0), 0);
    EXPECT_EQ(bar.InsertItem(0, 1, "Calculated symbols/indicators", 0), 1);
    EXPECT_EQ(bar.InsertItem(0, 2, "Collection templates", 7), 2);
    EXPECT_EQ(bar.InsertItem(1, 0, "Start downloading", 4), 0);
    EXPECT_EQ(bar.InsertItem(1, 1, "Stop downloading", 5), 1);
    EXPECT_EQ(bar.InsertItem(2, 0, "no such folder", 0), -1);
    EXPECT_EQ(bar.GetSelFolder(), 0);
    ::UpdateWindow(frame);

    Click(bar, bar.GetItemRect(2));
    CTestWindow::Pump();
    ASSERT_EQ(frame.notes.size(), 1u);
    EXPECT_EQ(frame.notes[0], (std::pair<WPARAM, LPARAM>{1, 2}));

    Click(bar, bar.GetFolderRect(1));
    EXPECT_EQ(bar.GetSelFolder(), 1);
    Click(bar, bar.GetItemRect(1));
    CTestWindow::Pump();
    ASSERT_EQ(frame.notes.size(), 2u);
    EXPECT_EQ(frame.notes[1], (std::pair<WPARAM, LPARAM>{1, 1}));

    // Below the last item of the open folder nothing is clicked.
    RECT below = bar.GetItemRect(1);
    ::OffsetRect(&below, 0, below.bottom - below.top);
    Click(bar, below);
    CTestWindow::Pump();
    EXPECT_EQ(frame.notes.size(), 2u);
    EXPECT_EQ(bar.GetItemText(1, 0), "Start downloading");
}

TEST(GfxSplitterWnd, OneOfSeveralViewsShowsInTheRightColumn)
{
    CTestWindow frame(600, 400);
    RECT client = {};
    frame.GetClientRect(&client);
    CGfxSplitterWnd splitter;
    ASSERT_TRUE(splitter.Create(frame, 0xE900, client));
    CWnd left;
    CWnd templates;
    CWnd quotes;
    const RECT none = {0, 0, 10, 10};
    ASSERT_TRUE(left.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, none, splitter, 1));
    ASSERT_TRUE(templates.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, none, splitter, 2));
    ASSERT_TRUE(quotes.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, none, splitter, 3));
    splitter.SetLeftPane(&left);
    EXPECT_TRUE(splitter.AddView(10, &templates));
    EXPECT_TRUE(splitter.AddView(12, &quotes));
    EXPECT_FALSE(splitter.AddView(12, &quotes));
    splitter.SetColumnWidths(96, 150);

    EXPECT_TRUE(splitter.ShowView(12));
    EXPECT_FALSE(splitter.ShowView(99));
    EXPECT_EQ(splitter.GetShownView(), &quotes);
    EXPECT_EQ(splitter.GetShownViewId(), 12);
    EXPECT_TRUE(quotes.IsWindowVisible());
    EXPECT_FALSE(templates.IsWindowVisible());
    RECT pane = {};
    quotes.GetWindowRect(&pane);
    ::MapWindowPoints(nullptr, splitter, reinterpret_cast<POINT*>(&pane), 2);
    EXPECT_GT(pane.left, 96);
    EXPECT_EQ(pane.right, client.right);
    left.GetWindowRect(&pane);
    EXPECT_EQ(pane.right - pane.left, 96);

    // Dragging the bar 40 pixels right widens the left column by as much.
    const int barX = 96 + 2;
    ::SendMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(barX, 50));
    ::SendMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(barX + 40, 50));
    ::SendMessageA(splitter, WM_LBUTTONUP, 0, MAKELPARAM(barX + 40, 50));
    EXPECT_EQ(splitter.GetLeftWidth(), 136);

    EXPECT_TRUE(splitter.ShowView(10));
    EXPECT_TRUE(templates.IsWindowVisible());
    EXPECT_FALSE(quotes.IsWindowVisible());
}

}  // namespace

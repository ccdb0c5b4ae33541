#include "framework/controls/XStatusBar.h"

#include "framework/afx/MessageBox.h"
#include "framework/controls/tests/TestWindow.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, 61447, 59137, 61454};

// The owner: records the mouse messages the bar passes on.
class OwnerWindow : public CTestWindow {
public:
    std::vector<std::pair<UINT, LPARAM>> mouse;

protected:
    BOOL OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT*) override
    {
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONUP) {
            mouse.emplace_back(message, lParam);
        }
        return FALSE;
    }
};

class XStatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bar.Create(&owner, kIndicators, 4, FALSE, SBPS_STRETCH));
        RECT client = {};
        owner.GetClientRect(&client);
        bar.MoveWindow(0, client.bottom - 24, client.right, 24);
    }

    // One paint of the whole bar, as the system would do it.
    void Paint()
    {
        ::InvalidateRect(bar, nullptr, FALSE);
        ::UpdateWindow(bar);
    }

    COLORREF PixelInPane(int index)
    {
        RECT rect = {};
        bar.GetItemRect(index, &rect);
        HDC dc = ::GetDC(bar);
        const COLORREF color = ::GetPixel(dc, rect.left + 2, rect.top + 2);
        ::ReleaseDC(bar, dc);
        return color;
    }

    OwnerWindow owner;
    XStatusBar bar;
};

TEST_F(XStatusBarTest, PanesStartFromNewDescriptionsAndTakeTheirColours)
{
    EXPECT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetPaneStyle(0) & SBPS_STRETCH, static_cast<UINT>(SBPS_STRETCH));
    XPaneInfo* status = bar.GetPaneDescription(1);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->mode, 0x100000u);
    EXPECT_EQ(status->backColor[1], ::GetSysColor(COLOR_MENU));
    EXPECT_EQ(bar.GetPaneDescription(4), nullptr);
    EXPECT_FALSE(bar.SetPaneMode(4, 0x100000));
    EXPECT_FALSE(bar.SetPaneTextColor(-1, 0));

    EXPECT_TRUE(bar.SetPaneText(3, "      IB   ", ""));
    EXPECT_TRUE(bar.SetPaneTextColor(3, 0x800000));
    EXPECT_TRUE(bar.SetPaneBackColor(3, RGB(255, 255, 255)));
    EXPECT_TRUE(bar.SetPaneBackColor(1, RGB(0, 0, 255), RGB(0, 255, 0)));
    bar.SetPaneStyle(1, bar.GetPaneStyle(1) | SBPS_DISABLED);
    Paint();
    EXPECT_EQ(PixelInPane(3), RGB(255, 255, 255));
    EXPECT_EQ(PixelInPane(1), RGB(0, 255, 0));  // disabled: the disabled back colour
    EXPECT_EQ(bar.GetAnimationTimer(), 0u);

    // New indicators discard every pane's settings.
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 2));
    EXPECT_EQ(bar.GetPaneDescription(1)->backColor[1], ::GetSysColor(COLOR_MENU));
    EXPECT_EQ(bar.GetPaneDescription(3), nullptr);
}

TEST_F(XStatusBarTest, TheTimerRunsOnlyWhileAPaneIsAnimatedAndEveryPaintStepsIt)
{
    Paint();
    EXPECT_EQ(bar.GetAnimationTimer(), 0u);
    ASSERT_TRUE(bar.SetPaneText(1, "Data feed closed", ""));
    ASSERT_TRUE(bar.SetPaneMode(1, 0x01100001));
    Paint();
    EXPECT_EQ(bar.GetAnimationTimer(), XStatusBar::kAnimationTimer);
    EXPECT_EQ(bar.GetPaneDescription(1)->hScroll, 1);
    Paint();
    EXPECT_EQ(bar.GetPaneDescription(1)->hScroll, 2);

    ASSERT_TRUE(bar.SetPaneMode(1, 0x100001));
    Paint();
    EXPECT_EQ(bar.GetAnimationTimer(), 0u);
}

// Whether any pixel of the pane has the colour.
bool PaneShows(XStatusBar& bar, int index, COLORREF color)
{
    RECT rect = {};
    bar.GetItemRect(index, &rect);
    HDC dc = ::GetDC(bar);
    const COLORREF nearest = ::GetNearestColor(dc, color);
    bool found = false;
    for (int y = rect.top; y < rect.bottom && !found; ++y) {
        for (int x = rect.left; x < rect.right && !found; ++x) {
            found = ::GetPixel(dc, x, y) == nearest;
        }
    }
    ::ReleaseDC(bar, dc);
    return found;
}

// Every text kind, still or moving, draws its text in the pane's colour at every step; the
// other kinds, with no bitmap given, draw none.
TEST_F(XStatusBarTest, EveryKindAndAnimationPaints)
{
    struct Case {
        UINT mode;
        bool showsText;
    };
    const Case cases[] = {{0x100000, true},    {0x200025, true},    {0x11100000, true}, {0x12100000, true},
                          {0x13100000, true},  {0x01100002, true},  {0x02100008, true}, {0x00400005, false},
                          {0x31400000, false}, {0x20400000, false}, {0x03400000, false}};
    const COLORREF ink = RGB(255, 0, 255);
    bar.SetPaneText(2, "", "");  // the framework's "CAP" shows when the pane has no texts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        for (int pane = 0; pane < 4; ++pane) {
            bar.SetPaneText(pane, pane == 2 ? "" : "Symbols: 12", pane == 2 ? "" : "#9999");
            ASSERT_TRUE(bar.SetPaneMode(pane, c.mode));
            ASSERT_TRUE(bar.SetPaneTextColor(pane, ink));
        }
        for (int paint = 0; paint < 3; ++paint) {
            Paint();
            EXPECT_EQ(PaneShows(bar, 1, ink), c.showsText) << "paint " << paint;
        }
    }
    CTestWindow::Pump();
    EXPECT_TRUE(::IsWindow(bar));
}

TEST_F(XStatusBarTest, AProgressPaneOwnsItsControlUntilItsModeChanges)
{
    ASSERT_TRUE(bar.SetPaneMode(2, 0x40800000));
    HWND progress = bar.GetPaneDescription(2)->GetProgressCtrl();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(::GetParent(progress), bar.m_hWnd);
    EXPECT_TRUE(::GetWindowLongA(progress, GWL_STYLE) & PBS_SMOOTH);
    Paint();
    RECT pane = {};
    bar.GetItemRect(2, &pane);
    RECT placed = {};
    ::GetWindowRect(progress, &placed);
    ::MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(::EqualRect(&pane, &placed));

    // A copy has no control; assigning over the original destroys the original's.
    XPaneInfo copy = *bar.GetPaneDescription(2);
    EXPECT_EQ(copy.GetProgressCtrl(), nullptr);
    EXPECT_EQ(copy.mode, 0x40800000u);
    ASSERT_TRUE(bar.SetPaneMode(2, 0x100000));
    EXPECT_FALSE(::IsWindow(progress));

    ASSERT_TRUE(bar.SetPaneMode(2, 0x800000));
    progress = bar.GetPaneDescription(2)->GetProgressCtrl();
    *bar.GetPaneDescription(2) = copy;
    EXPECT_FALSE(::IsWindow(progress));
}

TEST_F(XStatusBarTest, MouseMessagesReachTheOwnerFirst)
{
    ::SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 7));
    ::SendMessageA(bar, WM_RBUTTONUP, 0, MAKELPARAM(30, 5));
    ASSERT_EQ(owner.mouse.size(), 2u);
    EXPECT_EQ(owner.mouse[0], (std::pair<UINT, LPARAM>{WM_LBUTTONDOWN, MAKELPARAM(12, 7)}));
    EXPECT_EQ(owner.mouse[1], (std::pair<UINT, LPARAM>{WM_RBUTTONUP, MAKELPARAM(30, 5)}));
}

TEST(XStatusBar, AFailedCreationSaysSo)
{
    std::vector<std::string> boxes;
    const auto previous = afx::SetMessageBoxHandler([&boxes](const std::string& text, unsigned) {
        boxes.push_back(text);
        return static_cast<int>(afx::kIdOk);
    });
    CTestWindow owner;
    XStatusBar bar;
    std::vector<UINT> tooMany(300, ID_SEPARATOR);
    EXPECT_FALSE(bar.Create(&owner, tooMany.data(), static_cast<int>(tooMany.size()), FALSE, SBPS_STRETCH));
    EXPECT_EQ(boxes, std::vector<std::string>{"Unable to create Statusbar."});
    afx::SetMessageBoxHandler(previous);
}

// Pixels of the grip's shadow in the bottom-right corner of a bar.
int GripShadowPixels(HWND bar)
{
    RECT client = {};
    ::GetClientRect(bar, &client);
    HDC dc = ::GetDC(bar);
    const COLORREF shadow = ::GetNearestColor(dc, ::GetSysColor(COLOR_3DSHADOW));
    int count = 0;
    for (int y = client.bottom - 14; y < client.bottom; ++y) {
        for (int x = client.right - 14; x < client.right; ++x) {
            count += ::GetPixel(dc, x, y) == shadow ? 1 : 0;
        }
    }
    ::ReleaseDC(bar, dc);
    return count;
}

// Two bars at the bottom of a frame, as the server's main window has them: only the lowest one,
// in the frame's corner, shows the size grip.
TEST_F(XStatusBarTest, OnlyTheLowestBarShowsTheSizeGrip)
{
    XStatusBar upper;
    ASSERT_TRUE(upper.Create(&owner, kIndicators, 4, FALSE, SBPS_STRETCH));
    RECT client = {};
    owner.GetClientRect(&client);
    upper.MoveWindow(0, client.bottom - 48, client.right, 24);
    Paint();
    ::InvalidateRect(upper, nullptr, FALSE);
    ::UpdateWindow(upper);

    EXPECT_GT(GripShadowPixels(bar), 10);
    EXPECT_EQ(GripShadowPixels(upper), 0);
}

}  // namespace

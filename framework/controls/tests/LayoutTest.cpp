#include "framework/controls/AnchorLayout.h"
#include "framework/controls/ExpanderGeometry.h"
#include "framework/controls/OutlookBarLayout.h"
#include "framework/controls/SplitterLayout.h"

#include <gtest/gtest.h>

using namespace controls;

TEST(ExpanderGeometry, CollapsingAndExpandingTwiceReturnsTheFullSizeAtTheCurrentPosition)
{
    const Rect full{100, 100, 500, 700};
    Rect window = full;
    const int markerBottom = 300;
    const int nonClient = 30;
    for (int round = 0; round < 2; ++round) {
        window = ExpanderGeometry::Collapsed(window, markerBottom, nonClient);
        EXPECT_EQ(window.Height(), 330);
        EXPECT_EQ(window.Width(), 400);
        window = window.Offset(25, -10);  // the user moves the folded dialog
        window = ExpanderGeometry::Expanded(window, full);
    }
    EXPECT_EQ(window, (Rect{150, 80, 550, 680}));
}

TEST(AnchorLayout, ControlsFollowTheirAnchoredEdges)
{
    const Rect control{10, 200, 90, 224};
    using A = AnchorLayout;
    struct Case {
        unsigned anchors;
        Rect placed;
    };
    // The parent grew 50 wide and 30 high.
    const Case cases[] = {
        {A::kLeft | A::kTop, {10, 200, 90, 224}},                       // stays
        {A::kLeft | A::kBottom, {10, 230, 90, 254}},                    // OK: moves with the bottom
        {A::kRight | A::kBottom, {60, 230, 140, 254}},                  // Cancel: bottom-right corner
        {A::kLeft | A::kTop | A::kRight | A::kBottom, {10, 200, 140, 254}},  // list: grows both ways
        {A::kLeft | A::kRight, {10, 200, 140, 224}},
        {0, {10, 200, 90, 224}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnchorLayout::Place(control, c.anchors, 50, 30), c.placed) << c.anchors;
    }
}

TEST(AnchorLayout, ShrinkingBelowTheStartSizeNeverTurnsAControlInsideOut)
{
    const Rect list{10, 10, 110, 60};
    const unsigned all = AnchorLayout::kLeft | AnchorLayout::kTop | AnchorLayout::kRight | AnchorLayout::kBottom;
    EXPECT_EQ(AnchorLayout::Place(list, all, -500, -500), (Rect{10, 10, 10, 10}));
    // Growing again from the registered rectangle gives back the exact start.
    EXPECT_EQ(AnchorLayout::Place(list, all, 0, 0), list);
}

TEST(SplitterLayout, PanesAndBarFollowTheLeftWidthWithinTheWindow)
{
    const SplitterLayout layout(4, 20);
    const Rect client{0, 0, 600, 400};
    EXPECT_EQ(layout.LeftPane(client, 96), (Rect{0, 0, 96, 400}));
    EXPECT_EQ(layout.Bar(client, 96), (Rect{96, 0, 100, 400}));
    EXPECT_EQ(layout.RightPane(client, 96), (Rect{100, 0, 600, 400}));
    EXPECT_EQ(layout.ClampLeft(1000, 600), 576);  // the right column keeps its minimum
    EXPECT_EQ(layout.ClampLeft(-5, 600), 20);
    EXPECT_EQ(layout.ClampLeft(50, 10), 0);       // a window too small for both minimums
    EXPECT_EQ(layout.LeftWidthForBar(300, 2, 600), 298);
}

TEST(OutlookBarLayout, CaptionsStackAroundTheOpenFolderAndItemsFillTheGap)
{
    const Rect client{0, 0, 100, 400};
    const OutlookBarLayout layout(client, 3, 1, 20, 60);
    EXPECT_EQ(layout.FolderCaption(0), (Rect{0, 0, 100, 20}));
    EXPECT_EQ(layout.FolderCaption(1), (Rect{0, 20, 100, 40}));
    EXPECT_EQ(layout.FolderCaption(2), (Rect{0, 380, 100, 400}));
    EXPECT_EQ(layout.ItemArea(), (Rect{0, 40, 100, 380}));
    EXPECT_EQ(layout.Item(1), (Rect{0, 100, 100, 160}));

    using Hit = OutlookBarLayout::Hit;
    struct Case {
        int x, y;
        Hit hit;
    };
    const Case cases[] = {
        {50, 10, {Hit::kFolder, 0}},
        {50, 390, {Hit::kFolder, 2}},
        {50, 45, {Hit::kItem, 0}},
        {50, 159, {Hit::kItem, 1}},
        {50, 165, {Hit::kNone, -1}},   // past the folder's two items
        {150, 45, {Hit::kNone, -1}},   // outside the bar
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout.HitTest(c.x, c.y, 2), c.hit) << c.x << "," << c.y;
    }
    // An item cut by the bottom captions is not hit.
    EXPECT_EQ(layout.HitTest(50, 350, 10), (Hit{Hit::kNone, -1}));
}

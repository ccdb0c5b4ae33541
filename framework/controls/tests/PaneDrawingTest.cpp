#include "framework/controls/BitmapPlacement.h"
#include "framework/controls/PaneDescription.h"
#include "framework/controls/PaneMode.h"
#include "framework/controls/PaneScroll.h"
#include "framework/controls/SizeGrip.h"
#include "framework/controls/TileLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace controls;

TEST(PaneDescription, ResetGivesTheDefaultsFromTheSystemColours)
{
    PaneDescription pane;
    pane.textColor[0] = 1;
    pane.text[0] = "old";
    pane.text[1] = "old";
    pane.mode = 0x41000000;
    pane.hScroll = 7;
    pane.vScroll = -3;
    pane.Reset(PaneDescription::SystemColors{0x00D4D0C8, 0x00000000});
    EXPECT_EQ(pane.backColor[0], 0x00D4D0C8u);
    EXPECT_EQ(pane.backColor[1], 0x00D4D0C8u);
    EXPECT_EQ(pane.textColor[1], 0x00000000u);
    EXPECT_EQ(pane.textColor[0], 0x006A6864u);  // each channel halved, rounding down
    EXPECT_TRUE(pane.text[0].empty());
    EXPECT_TRUE(pane.text[1].empty());
    EXPECT_EQ(pane.mode, 0x100000u);
    EXPECT_EQ(pane.hScroll, 0);
    EXPECT_EQ(pane.vScroll, 0);
}

TEST(PaneDescription, HalfIntensityNeverCarriesIntoTheNextChannel)
{
    EXPECT_EQ(PaneDescription::HalfIntensity(0x00FFFFFF), 0x007F7F7Fu);
    EXPECT_EQ(PaneDescription::HalfIntensity(0x00010101), 0x00000000u);
    EXPECT_EQ(PaneDescription::HalfIntensity(0x00030507), 0x00010203u);
}

TEST(PaneMode, DecodesKindFormatAndFlags)
{
    struct Case {
        uint32_t word;
        PaneMode::Kind kind;
        uint32_t format;
        bool animated;
    };
    const Case cases[] = {
        {0x00100000, PaneMode::kText, 0x0, false},
        {0x00200025, PaneMode::kText, 0x25, false},
        {0x00100001, PaneMode::kText, 0x1, false},
        {0x01100001, PaneMode::kText, 0x0, true},       // sideways: centre cleared
        {0x01100026, PaneMode::kText, 0x24, true},      // sideways: right cleared, the rest kept
        {0x02100001, PaneMode::kText, 0x1, true},       // upwards keeps the centring
        {0x00400005, PaneMode::kBitmap, 0x5, false},
        {0x40800000, PaneMode::kProgress, 0x0, false},
        {0x00300000, PaneMode::kNothing, 0x0, false},   // two kinds at once draw nothing
        {0x00000000, PaneMode::kNothing, 0x0, false},
        {0x08100000, PaneMode::kText, 0x0, true},       // any animation bit animates
    };
    for (const Case& c : cases) {
        const PaneMode mode(c.word);
        EXPECT_EQ(mode.GetKind(), c.kind) << std::hex << c.word;
        EXPECT_EQ(mode.TextFormat(), c.format) << std::hex << c.word;
        EXPECT_EQ(mode.IsAnimated(), c.animated) << std::hex << c.word;
    }
    EXPECT_TRUE(PaneMode(0x40800000).SmoothProgress());
    EXPECT_TRUE(PaneMode(0x30400000).Repeats());
    EXPECT_TRUE(PaneMode(0x30400000).Stretches());
}

TEST(PaneScroll, CentredTextRunsLeftAndReentersAtTheRightEdgeAfterItsOwnWidth)
{
    const Rect pane{100, 0, 200, 20};
    const int textWidth = 30;
    int32_t h = 0;
    int32_t v = 0;
    std::vector<int> lefts;
    for (int paint = 0; paint < 32; ++paint) {
        lefts.push_back(PaneScroll::Step(pane, textWidth, 12, true, false, false, h, v).left);
    }
    EXPECT_EQ(lefts[0], 99);   // one pixel per paint
    EXPECT_EQ(lefts[29], 70);  // moved its own width
    EXPECT_EQ(lefts[30], 200); // re-enters at the right edge: minus the pane's width
    EXPECT_EQ(lefts[31], 199);
    EXPECT_EQ(v, 0);
}

TEST(PaneScroll, RepeatedContentRestartsAtOneAndUpwardsUsesTheHeight)
{
    const Rect pane{0, 0, 50, 20};
    int32_t h = 0;
    int32_t v = 8;
    Rect shifted = PaneScroll::Step(pane, 40, 8, false, true, true, h, v);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(shifted, (Rect{0, -1, 50, 19}));
    v = 9;
    shifted = PaneScroll::Step(pane, 40, 30, false, true, false, h, v);
    EXPECT_EQ(v, 10);
    v = 30;
    shifted = PaneScroll::Step(pane, 40, 30, false, true, false, h, v);
    EXPECT_EQ(v, -20);
    EXPECT_EQ(shifted.top, 20);
    EXPECT_EQ(PaneScroll::Advance(INT32_MAX, 10, 1), 1);
}

TEST(BitmapPlacement, AlignmentBitsPlaceTheCorner)
{
    const Rect pane{10, 20, 110, 60};
    struct Case {
        uint32_t alignment;
        Point corner;
    };
    const Case cases[] = {
        {0x0, {10, 20}}, {0x1, {45, 20}}, {0x2, {80, 20}}, {0x4, {10, 35}},
        {0x8, {10, 50}}, {0x5, {45, 35}}, {0xA, {80, 50}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BitmapPlacement::Place(pane, 30, 10, c.alignment), c.corner) << c.alignment;
    }
}

TEST(TileLayout, CopiesCoverThePaneFromAShiftedStart)
{
    const Rect pane{0, 0, 90, 20};
    // Start shifted 10 left: copies at -10, 20, 50, 80 reach the pane's right edge.
    const std::vector<Point> along = TileLayout::Corners(Point{-10, 0}, 30, 20, true, false, pane);
    ASSERT_EQ(along.size(), 4u);
    EXPECT_EQ(along.back(), (Point{80, 0}));

    const std::vector<Point> grid = TileLayout::Corners(Point{0, -5}, 30, 10, true, true, pane);
    EXPECT_EQ(grid.size(), 3u * 3u);  // x 0, 30, 60; y -5, 5, 15

    const std::vector<Point> once = TileLayout::Corners(Point{0, 0}, 30, 10, false, false, pane);
    EXPECT_EQ(once.size(), 1u);
}

TEST(TileLayout, EmptyOrTinyContentCannotStallThePaint)
{
    const Rect pane{0, 0, 100000, 100000};
    EXPECT_EQ(TileLayout::Corners(Point{0, 0}, 0, 0, true, true, pane).size(), 1u);
    EXPECT_EQ(TileLayout::Corners(Point{0, 0}, 1, 1, true, true, pane).size(), TileLayout::kMaxTiles);
}

TEST(SizeGrip, LinesFollowTheLightNoneDarkDarkPattern)
{
    const std::vector<SizeGrip::Line> lines = SizeGrip::Lines(Rect{0, 0, 300, 20});
    ASSERT_EQ(lines.size(), 13u);  // 17 steps, i = 2, 6, 10, 14 draw nothing
    EXPECT_EQ(lines[0], (SizeGrip::Line{{299, 20}, {300, 19}, SizeGrip::kHighlight}));
    EXPECT_EQ(lines[1], (SizeGrip::Line{{297, 20}, {300, 17}, SizeGrip::kShadow}));
    EXPECT_EQ(lines[2], (SizeGrip::Line{{296, 20}, {300, 16}, SizeGrip::kShadow}));
    EXPECT_EQ(lines[3], (SizeGrip::Line{{295, 20}, {300, 15}, SizeGrip::kHighlight}));
    EXPECT_EQ(lines.back(), (SizeGrip::Line{{283, 20}, {300, 3}, SizeGrip::kHighlight}));
}

#include "framework/afx/PreviewPageLayout.h"

#include <gtest/gtest.h>

using Box = CPreviewPageLayout::Box;
using Sheet = CPreviewPageLayout::Sheet;

TEST(PreviewPageLayout, ThePageKeepsItsShapeAndItsPrintableArea)
{
    struct Case {
        const char* name;
        Sheet sheet;
        Box area;
        Box paper;
        Box printable;
    };
    const Sheet a4{2480, 3508, 75, 75, 2329, 3358};
    const Case cases[] = {
        // A wide window: the height limits the page, which is centred across.
        {"portrait in a wide window", a4, {0, 40, 1000, 840}, {223, 48, 777, 832}, {239, 64, 760, 815}},
        // A tall window: the width limits it.
        {"landscape in a tall window", {3508, 2480, 0, 0, 3508, 2480}, {0, 0, 600, 1000}, {8, 294, 592, 706},
         {8, 294, 592, 706}},
        // A driver that reports a printable area past the paper is held to the paper.
        {"printable area past the paper", {1000, 1000, -50, 900, 2000, 500}, {0, 0, 116, 116}, {8, 8, 108, 108},
         {8, 98, 108, 108}},
        {"no room", a4, {0, 0, 10, 500}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"no paper", {0, 0, 0, 0, 0, 0}, {5, 5, 500, 500}, {5, 5, 5, 5}, {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Box paper = CPreviewPageLayout::Paper(c.sheet, c.area);
        EXPECT_EQ(paper, c.paper);
        EXPECT_EQ(CPreviewPageLayout::Printable(c.sheet, paper), c.printable);
    }
}

#include "framework/afx/BoxPlacement.h"

#include <gtest/gtest.h>

TEST(BoxPlacement, ABoxOpensCentredOverItsOwnerInsideTheWorkArea)
{
    const CBoxPlacement::SRect screen = {0, 0, 1280, 994};
    struct Case {
        const char* name;
        CBoxPlacement::SRect owner;
        int x;
        int y;
    };
    // A box of 240 x 105.
    const Case cases[] = {
        // The loader's window in the top-left corner: over it, not at the screen's centre.
        {"owner in the top-left corner", {0, 0, 634, 479}, 197, 187},
        {"owner in the middle", {400, 300, 880, 700}, 520, 447},
        {"owner smaller than the box", {600, 400, 700, 450}, 530, 373},
        {"owner half off the left edge", {-300, 100, 100, 400}, 0, 197},
        {"owner off the bottom right", {1100, 900, 1500, 1200}, 1040, 889},
        {"owner larger than the screen", {-50, -50, 1400, 1100}, 555, 472},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CBoxPlacement::SPoint at = CBoxPlacement::CentredOver(240, 105, c.owner, screen);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
    // A box larger than the work area starts at its corner.
    const CBoxPlacement::SPoint huge = CBoxPlacement::CentredOver(2000, 1200, {0, 0, 634, 479}, screen);
    EXPECT_EQ(huge.x, 0);
    EXPECT_EQ(huge.y, 0);
}

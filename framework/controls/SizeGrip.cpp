#include "framework/controls/SizeGrip.h"

namespace controls {

std::vector<SizeGrip::Line> SizeGrip::Lines(const Rect& bar)
{
    std::vector<Line> lines;
    for (int i = 1; i <= kSteps; ++i) {
        const int phase = i % 4;
        if (phase == 2) {
            continue;
        }
        lines.push_back(Line{Point{bar.right - i, bar.bottom}, Point{bar.right, bar.bottom - i},
                             phase == 1 ? kHighlight : kShadow});
    }
    return lines;
}

}  // namespace controls

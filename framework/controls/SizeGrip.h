#pragma once

#include "framework/controls/Point.h"
#include "framework/controls/Rect.h"

#include <vector>

namespace controls {

// The diagonal lines of a status bar's size grip in its bottom-right corner: seventeen steps,
// light, none, dark, dark, light, ... so the grip shows ridges with a highlight and a shadow.
class SizeGrip {
public:
    enum Pen { kHighlight, kShadow };

    struct Line {
        Point from;
        Point to;
        Pen pen;
        bool operator==(const Line&) const = default;
    };

    static constexpr int kSteps = 17;

    // `bar` is the bar's rectangle moved to (0, 0).
    static std::vector<Line> Lines(const Rect& bar);
};

}  // namespace controls

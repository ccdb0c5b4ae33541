#pragma once

#include "framework/controls/Point.h"
#include "framework/controls/Rect.h"

#include <cstddef>
#include <vector>

namespace controls {

// The corners of the copies of a repeated pane content: starting at the (scrolled) corner,
// one step of the content's size at a time along x, along y or both, until the copies cover the
// pane. A shifted start lies left of or above the pane, so covering means passing the pane's
// own right or bottom edge, not the shifted one's.
class TileLayout {
public:
    // Bound on the copies of one pane, so a one-pixel bitmap in a wide pane cannot stall a paint.
    static constexpr size_t kMaxTiles = 4096;

    static std::vector<Point> Corners(const Point& start, int stepX, int stepY, bool alongX, bool alongY,
                                      const Rect& pane);
};

}  // namespace controls

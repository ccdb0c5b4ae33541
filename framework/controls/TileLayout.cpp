#include "framework/controls/TileLayout.h"

namespace controls {

std::vector<Point> TileLayout::Corners(const Point& start, int stepX, int stepY, bool alongX, bool alongY,
                                       const Rect& pane)
{
    // An empty content has no step to take: one copy (which draws nothing) is enough.
    alongX = alongX && stepX > 0;
    alongY = alongY && stepY > 0;
    std::vector<Point> corners;
    int y = start.y;
    do {
        int x = start.x;
        do {
            corners.push_back(Point{x, y});
            if (corners.size() >= kMaxTiles) {
                return corners;
            }
            x += stepX;
        } while (alongX && x < pane.right);
        y += stepY;
    } while (alongY && y < pane.bottom);
    return corners;
}

}  // namespace controls

#include "framework/controls/BitmapPlacement.h"

#include "framework/controls/PaneMode.h"

namespace controls {

Point BitmapPlacement::Place(const Rect& pane, int width, int height, uint32_t alignment)
{
    Point corner{pane.left, pane.top};
    if (alignment & PaneMode::kRight) {
        corner.x = pane.right - width;
    } else if (alignment & PaneMode::kCentre) {
        corner.x = (pane.right - width + pane.left) / 2;
    }
    if (alignment & PaneMode::kBottom) {
        corner.y = pane.bottom - height;
    } else if (alignment & PaneMode::kVCentre) {
        corner.y = (pane.bottom - height + pane.top) / 2;
    }
    return corner;
}

}  // namespace controls

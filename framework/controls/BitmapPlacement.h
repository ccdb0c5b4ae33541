#pragma once

#include "framework/controls/Point.h"
#include "framework/controls/Rect.h"

#include <cstdint>

namespace controls {

// Where an unscaled bitmap goes in a pane, by the alignment bits of the pane's mode
// (PaneMode::kCentre, kRight, kVCentre, kBottom); left and top when none is set.
class BitmapPlacement {
public:
    static Point Place(const Rect& pane, int width, int height, uint32_t alignment);
};

}  // namespace controls

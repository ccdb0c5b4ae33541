#include "framework/controls/ExpanderGeometry.h"

namespace controls {

Rect ExpanderGeometry::Expanded(const Rect& current, const Rect& full)
{
    return Rect{current.left, current.top, current.left + full.Width(), current.top + full.Height()};
}

Rect ExpanderGeometry::Collapsed(const Rect& current, int markerBottom, int nonClientHeight)
{
    return Rect{current.left, current.top, current.right, current.top + markerBottom + nonClientHeight};
}

}  // namespace controls

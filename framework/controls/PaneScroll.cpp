#include "framework/controls/PaneScroll.h"

#include <limits>

namespace controls {

int32_t PaneScroll::Advance(int32_t counter, int limit, int restart)
{
    // A counter that a caller set far out of range restarts instead of overflowing.
    if (counter == std::numeric_limits<int32_t>::max() || counter + 1 > limit) {
        return restart;
    }
    return counter + 1;
}

Rect PaneScroll::Step(const Rect& pane, int contentWidth, int contentHeight, bool sideways, bool upwards,
                      bool repeat, int32_t& hCounter, int32_t& vCounter)
{
    Rect shifted = pane;
    if (sideways) {
        hCounter = Advance(hCounter, contentWidth, repeat ? 1 : -pane.Width());
        shifted = shifted.Offset(-hCounter, 0);
    }
    if (upwards) {
        vCounter = Advance(vCounter, contentHeight, repeat ? 1 : -pane.Height());
        shifted = shifted.Offset(0, -vCounter);
    }
    return shifted;
}

}  // namespace controls

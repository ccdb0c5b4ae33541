#pragma once

#include "framework/controls/Rect.h"

#include <cstdint>

namespace controls {

// One step of a pane's animation, taken at every paint of an animated pane: each running
// direction's counter grows by one and restarts once it passed the content's size; the pane's
// rectangle is shifted back by the counters. A repeated (tiled) content restarts at 1; a single
// one restarts at minus the pane's size, so it re-enters from the right (or bottom) edge.
class PaneScroll {
public:
    static int32_t Advance(int32_t counter, int limit, int restart);

    // Advances the counters of the running directions and returns the shifted pane rectangle.
    static Rect Step(const Rect& pane, int contentWidth, int contentHeight, bool sideways, bool upwards,
                     bool repeat, int32_t& hCounter, int32_t& vCounter);
};

}  // namespace controls

#pragma once

#include "framework/controls/Rect.h"

namespace controls {

// Window rectangles of a dialog that folds up to a marker control and unfolds again. Both keep
// the dialog where it is now (its current left and top); only the size changes.
class ExpanderGeometry {
public:
    // Full width and height as kept at set-up.
    static Rect Expanded(const Rect& current, const Rect& full);
    // Current width; the height ends the client area at the marker's bottom (client coordinates).
    static Rect Collapsed(const Rect& current, int markerBottom, int nonClientHeight);
};

}  // namespace controls

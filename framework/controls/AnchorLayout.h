#pragma once

#include "framework/controls/Rect.h"

namespace controls {

// Where an anchored control of a resizable dialog goes when the dialog's client area changed
// size. Each anchored edge keeps its distance to the same edge of the parent: anchored left and
// right the control stretches, right only it moves; likewise top and bottom. A control without
// a horizontal (or vertical) anchor keeps its place on that axis.
class AnchorLayout {
public:
    enum Anchor : unsigned {
        kLeft = 0x1,
        kTop = 0x2,
        kRight = 0x4,
        kBottom = 0x8,
    };

    // `original` is the control's rectangle when the parent's client size was the one it was
    // registered at; dx, dy the growth since then. A control never gets a negative size.
    static Rect Place(const Rect& original, unsigned anchors, int dx, int dy);
};

}  // namespace controls

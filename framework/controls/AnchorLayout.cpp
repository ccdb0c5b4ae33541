#include "framework/controls/AnchorLayout.h"

namespace controls {

namespace {

// One axis: the near edge moves only when the far one is the sole anchor.
void PlaceAxis(int& nearEdge, int& farEdge, bool nearAnchored, bool farAnchored, int delta)
{
    if (!farAnchored) {
        return;
    }
    if (!nearAnchored) {
        nearEdge += delta;
    }
    farEdge += delta;
    if (farEdge < nearEdge) {
        farEdge = nearEdge;
    }
}

}  // namespace

Rect AnchorLayout::Place(const Rect& original, unsigned anchors, int dx, int dy)
{
    Rect placed = original;
    PlaceAxis(placed.left, placed.right, (anchors & kLeft) != 0, (anchors & kRight) != 0, dx);
    PlaceAxis(placed.top, placed.bottom, (anchors & kTop) != 0, (anchors & kBottom) != 0, dy);
    return placed;
}

}  // namespace controls

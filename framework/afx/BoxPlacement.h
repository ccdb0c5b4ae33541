#pragma once

// Where a message box with an owner window opens: centred over its owner, as a dialog of that
// window opens, not wherever the system puts it (Wine centres every box on the screen, which
// for a window in a corner puts the question beside it, over one of its buttons). A box that
// would leave the owner's work area is moved back inside it, its top-left corner first.
class CBoxPlacement {
public:
    struct SRect {
        int left;
        int top;
        int right;
        int bottom;
    };
    struct SPoint {
        int x;
        int y;
    };

    // The box's new top-left corner for a box of `width` x `height`.
    static SPoint CentredOver(int width, int height, const SRect& owner, const SRect& workArea);
};

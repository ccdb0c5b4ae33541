#pragma once

namespace controls {

// A rectangle in window coordinates, right and bottom exclusive, as the window system keeps
// them; the layout classes use it so they need no windows.h.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Rect Offset(int dx, int dy) const { return Rect{left + dx, top + dy, right + dx, bottom + dy}; }
    Rect Inflate(int by) const { return Rect{left - by, top - by, right + by, bottom + by}; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

}  // namespace controls

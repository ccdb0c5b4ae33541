#pragma once

#include "framework/controls/Rect.h"

namespace controls {

// The two columns of a one-row splitter and the bar between them. The left column's width is
// the owner's choice, kept inside the window so the bar stays reachable.
class SplitterLayout {
public:
    SplitterLayout(int barWidth, int minimumColumn) : m_barWidth(barWidth), m_minimum(minimumColumn) {}

    // The left width that fits a client area of `clientWidth`.
    int ClampLeft(int leftWidth, int clientWidth) const;
    Rect LeftPane(const Rect& client, int leftWidth) const;
    Rect Bar(const Rect& client, int leftWidth) const;
    Rect RightPane(const Rect& client, int leftWidth) const;
    // The left width after the bar was dragged to x (the bar's grab point kept under the mouse).
    int LeftWidthForBar(int x, int grabOffset, int clientWidth) const { return ClampLeft(x - grabOffset, clientWidth); }

private:
    int m_barWidth;
    int m_minimum;
};

}  // namespace controls

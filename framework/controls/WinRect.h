#pragma once

#include "framework/controls/Rect.h"

#include <windows.h>

namespace controls {

// The window system's RECT and the layout classes' Rect hold the same four edges.
inline Rect ToRect(const RECT& rect)
{
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

inline RECT ToRECT(const Rect& rect)
{
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace controls

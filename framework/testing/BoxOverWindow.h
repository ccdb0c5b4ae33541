#pragma once

#include <windows.h>

#include <string>

// Whether a box stays in sight above a window of its program, as the user sees it: in the
// z-order of the desktop's top-level windows, and at the box's middle, where nothing of the
// box's own program covers it.
namespace gui_driver {

// How long a box is watched over a window: the user looks longer than one moment, and what
// followed the window's show (its activation, the display's reports of it) has had its turn
// well before this.
constexpr DWORD kBoxWatchMs = 3000;

// `upper` lies above `lower` in the z-order of the desktop's top-level windows.
bool IsAbove(HWND upper, HWND lower);

// What one look finds wrong with `box` over `window`; empty when the box is shown, above the
// window, and not covered at its middle by another window of its process.
std::string LookAtBoxOver(HWND box, HWND window);

// Looks at the box over `window` every few milliseconds for `watchMs`; the first thing found
// wrong, with the time into the watch, or empty when every look found it in sight.
std::string WatchBoxOver(HWND box, HWND window, DWORD watchMs = kBoxWatchMs);

}  // namespace gui_driver

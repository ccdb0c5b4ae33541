#include "framework/testing/BoxOverWindow.h"

namespace gui_driver {

bool IsAbove(HWND upper, HWND lower)
{
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (w == upper || w == lower) {
            return w == upper;
        }
    }
    return false;
}

std::string LookAtBoxOver(HWND box, HWND window)
{
    if (!::IsWindowVisible(box)) {
        return "the box is not shown";
    }
    if (!IsAbove(box, window)) {
        return "the window lies above the box";
    }
    RECT place = {};
    ::GetWindowRect(box, &place);
    const POINT middle = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    HWND seen = ::GetAncestor(::WindowFromPoint(middle), GA_ROOT);
    DWORD boxPid = 0;
    DWORD seenPid = 0;
    ::GetWindowThreadProcessId(box, &boxPid);
    ::GetWindowThreadProcessId(seen, &seenPid);
    // Another program's window may lie there (a test beside us on the same desktop).
    if (seen != box && seenPid == boxPid) {
        return "another window of the program covers the box's middle";
    }
    return "";
}

std::string WatchBoxOver(HWND box, HWND window, DWORD watchMs)
{
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        const ULONGLONG into = ::GetTickCount64() - start;
        const std::string wrong = LookAtBoxOver(box, window);
        if (!wrong.empty()) {
            return wrong + ", " + std::to_string(into) + " ms into the watch";
        }
        if (into >= watchMs) {
            return "";
        }
        ::Sleep(10);
    }
}

}  // namespace gui_driver

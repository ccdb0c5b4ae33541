#include "framework/testing/Scene.h"

#include "framework/testing/WaitUntil.h"

#include <cstdio>

namespace gui_driver {

void WaitForScreenshot(HWND active)
{
    if (active != nullptr) {
        ::SetForegroundWindow(active);
        // On a fresh virtual desktop Wine can hold a window as the active one while its frame
        // still shows the inactive colours it was first drawn with; this redraws the frame.
        ::SendMessageA(active, WM_NCACTIVATE, TRUE, 0);
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char line[64];
    std::fgets(line, sizeof line, stdin);
}

bool WaitForScreenshot(HWND active, const std::function<bool()>& shown)
{
    if (!WaitUntil(shown)) {
        return false;
    }
    WaitForScreenshot(active);
    if (shown()) {
        return true;
    }
    std::fputs("gone\n", stdout);
    std::fflush(stdout);
    return false;
}

}  // namespace gui_driver

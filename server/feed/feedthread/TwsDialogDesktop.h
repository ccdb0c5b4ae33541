#pragma once

#include <cstdint>

// The desktop as the TWS dialog confirmer sees it: top-level windows by title, the foreground
// window, keys and time. Windows are opaque numbers; 0 is none.
class ITwsDialogDesktop {
public:
    using Window = std::uintptr_t;

    virtual ~ITwsDialogDesktop() = default;

    virtual Window GetForeground() = 0;
    virtual Window FindTopLevel(const char* title) = 0;
    // Brings the window's parent (when it has one) and the window to the top.
    virtual void BringToTop(Window window) = 0;
    // Sends the Enter key down and up to the window.
    virtual void PressEnter(Window window) = 0;
    virtual void SetForeground(Window window) = 0;
    virtual void Sleep(unsigned milliseconds) = 0;
};

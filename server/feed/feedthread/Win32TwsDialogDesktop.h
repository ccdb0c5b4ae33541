#pragma once

#include "server/feed/feedthread/TwsDialogDesktop.h"

// The real desktop for CTwsDialogConfirmer.
class CWin32TwsDialogDesktop : public ITwsDialogDesktop {
public:
    // The longest a key may wait for TWS's window.
    static constexpr unsigned kKeyTimeoutMs = 1000;

    Window GetForeground() override;
    Window FindTopLevel(const char* title) override;
    void BringToTop(Window window) override;
    void PressEnter(Window window) override;
    void SetForeground(Window window) override;
    void Sleep(unsigned milliseconds) override;
};

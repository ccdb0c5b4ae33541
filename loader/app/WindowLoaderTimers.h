#pragma once

#include "loader/engine/LoaderTimers.h"

#include <windows.h>

// The engine's timers as timers of a window; their ticks reach the window's WM_TIMER.
class CWindowLoaderTimers : public ILoaderTimers {
public:
    explicit CWindowLoaderTimers(HWND window) : m_window(window) {}
    void SetTimer(unsigned id, unsigned milliseconds) override { ::SetTimer(m_window, id, milliseconds, nullptr); }
    void KillTimer(unsigned id) override { ::KillTimer(m_window, id); }

private:
    HWND m_window;
};

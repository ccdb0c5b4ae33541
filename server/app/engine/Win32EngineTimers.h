#pragma once

#include "server/app/engine/EngineTimers.h"

#include <windows.h>

// The engine's timers as window timers of the main frame: WM_TIMER comes to the frame, which
// hands the id back to the engine.
class CWin32EngineTimers : public IEngineTimers {
public:
    explicit CWin32EngineTimers(HWND window) : m_window(window) {}

    void Set(unsigned id, unsigned periodMs) override { ::SetTimer(m_window, id, periodMs, nullptr); }
    void Kill(unsigned id) override { ::KillTimer(m_window, id); }

private:
    HWND m_window;
};

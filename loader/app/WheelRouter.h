#pragma once

#include <windows.h>

// Sends the mouse wheel to one window whenever the cursor is over it. The system hands the
// wheel to the window with the focus (the status list or a button of the loader's dialog, say),
// which would scroll the wrong list or nothing; while started, a wheel turned over the target
// reaches the target instead. One per thread.
class CWheelRouter {
public:
    CWheelRouter() = default;
    ~CWheelRouter() { Stop(); }
    CWheelRouter(const CWheelRouter&) = delete;
    CWheelRouter& operator=(const CWheelRouter&) = delete;

    bool Start(HWND target);
    void Stop();

private:
    static LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam);

    HHOOK m_hook = nullptr;
};

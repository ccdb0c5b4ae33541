#pragma once

#include "framework/afx/Wnd.h"

// A visible top-level window to hold the control under test, and a pump that lets the
// control's posted and painted messages run.
class CTestWindow : public CWnd {
public:
    CTestWindow(int width = 480, int height = 320)
    {
        const RECT rect = {40, 40, 40 + width, 40 + height};
        CreateEx(0, nullptr, "controls test", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, rect, nullptr, 0);
    }

    static void Pump()
    {
        MSG message;
        for (int round = 0; round < 3; ++round) {
            while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&message);
                ::DispatchMessageA(&message);
            }
            ::Sleep(10);
        }
    }
};

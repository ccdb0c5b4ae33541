#include "loader/app/WheelRouter.h"

namespace {

// The hook procedure has no context of its own: the thread's router keeps its target here.
thread_local HWND gWheelTarget = nullptr;
thread_local HHOOK gWheelHook = nullptr;

}  // namespace

bool CWheelRouter::Start(HWND target)
{
    Stop();
    gWheelTarget = target;
    m_hook = ::SetWindowsHookExA(WH_GETMESSAGE, &CWheelRouter::GetMessageHook, nullptr, ::GetCurrentThreadId());
    gWheelHook = m_hook;
    return m_hook != nullptr;
}

void CWheelRouter::Stop()
{
    if (m_hook != nullptr) {
        ::UnhookWindowsHookEx(m_hook);
        m_hook = nullptr;
        gWheelHook = nullptr;
        gWheelTarget = nullptr;
    }
}

LRESULT CALLBACK CWheelRouter::GetMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_MOUSEWHEEL && gWheelTarget != nullptr &&
        msg->hwnd != gWheelTarget) {
        // The wheel's position is in screen coordinates.
        const POINT at = {static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
        const HWND under = ::WindowFromPoint(at);
        if (under == gWheelTarget || ::IsChild(gWheelTarget, under)) {
            msg->hwnd = gWheelTarget;
        }
    }
    return ::CallNextHookEx(gWheelHook, code, wParam, lParam);
}

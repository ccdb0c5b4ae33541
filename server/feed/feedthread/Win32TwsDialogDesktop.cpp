#include "server/feed/feedthread/Win32TwsDialogDesktop.h"

#include <windows.h>

namespace {

HWND AsWindow(ITwsDialogDesktop::Window window)
{
    return reinterpret_cast<HWND>(window);
}

ITwsDialogDesktop::Window FromWindow(HWND window)
{
    return reinterpret_cast<ITwsDialogDesktop::Window>(window);
}

}  // namespace

ITwsDialogDesktop::Window CWin32TwsDialogDesktop::GetForeground()
{
    return FromWindow(::GetForegroundWindow());
}

ITwsDialogDesktop::Window CWin32TwsDialogDesktop::FindTopLevel(const char* title)
{
    return FromWindow(::FindWindowA(nullptr, title));
}

void CWin32TwsDialogDesktop::BringToTop(Window window)
{
    if (const HWND parent = ::GetParent(AsWindow(window))) {
        ::BringWindowToTop(parent);
    }
    ::BringWindowToTop(AsWindow(window));
}

void CWin32TwsDialogDesktop::PressEnter(Window window)
{
    // With a time limit: a TWS that hangs must not hold this thread.
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(AsWindow(window), WM_KEYDOWN, VK_RETURN, 0, SMTO_ABORTIFHUNG, kKeyTimeoutMs, &result);
    ::SendMessageTimeoutA(AsWindow(window), WM_KEYUP, VK_RETURN, 0, SMTO_ABORTIFHUNG, kKeyTimeoutMs, &result);
}

void CWin32TwsDialogDesktop::SetForeground(Window window)
{
    if (window != 0) {
        ::SetForegroundWindow(AsWindow(window));
    }
}

void CWin32TwsDialogDesktop::Sleep(unsigned milliseconds)
{
    ::Sleep(milliseconds);
}

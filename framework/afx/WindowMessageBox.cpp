#include "framework/afx/WindowMessageBox.h"

#include "framework/afx/AppName.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/ProgramFileName.h"
#include "framework/afx/WinApp.h"

namespace {

HWND OwnerWindow()
{
    HWND active = ::GetActiveWindow();
    if (active != nullptr) {
        return active;
    }
    CWnd* main = AfxGetMainWnd();
    HWND mainWindow = main != nullptr ? main->GetSafeHwnd() : nullptr;
    // A window of another thread would tie the two threads' input together.
    if (mainWindow != nullptr && ::GetWindowThreadProcessId(mainWindow, nullptr) == ::GetCurrentThreadId()) {
        return mainWindow;
    }
    return nullptr;
}

BOOL CALLBACK FindVisibleTopmost(HWND window, LPARAM found)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid == ::GetCurrentProcessId() && ::IsWindowVisible(window) &&
        (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

bool ShowsTopmostWindow()
{
    bool found = false;
    ::EnumWindows(&FindVisibleTopmost, reinterpret_cast<LPARAM>(&found));
    return found;
}

thread_local HHOOK t_onTopHook = nullptr;

LRESULT CALLBACK PutActivatedOnTop(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        ::SetWindowPos(reinterpret_cast<HWND>(wParam), HWND_TOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return ::CallNextHookEx(t_onTopHook, code, wParam, lParam);
}

// A box of a thread without windows (a worker's) has no owner to stay above. Among the
// program's stay-on-top windows it would open underneath them, out of sight while its thread
// waits on it: it goes on top of them and to the front. MB_TOPMOST alone is not honoured
// everywhere (not under Wine), so the box is also put on top as it is activated.
int ShowOwnerless(const std::string& text, const std::string& title, UINT style)
{
    if (!ShowsTopmostWindow()) {
        return ::MessageBoxA(nullptr, text.c_str(), title.c_str(), style | MB_TASKMODAL);
    }
    const HHOOK outer = t_onTopHook;  // a box shown from inside another box's loop
    t_onTopHook = ::SetWindowsHookExA(WH_CBT, &PutActivatedOnTop, nullptr, ::GetCurrentThreadId());
    const int answer =
        ::MessageBoxA(nullptr, text.c_str(), title.c_str(), style | MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND);
    if (t_onTopHook != nullptr) {
        ::UnhookWindowsHookEx(t_onTopHook);
    }
    t_onTopHook = outer;
    return answer;
}

std::string ProgramCaption()
{
    const std::string& name = AfxGetAppName();
    return name.empty() ? AfxProgramFileName() : name;
}

}  // namespace

void AfxInstallWindowMessageBox()
{
    afx::SetMessageBoxHandler([](const std::string& text, const std::string& caption, unsigned style) {
        const std::string title = caption.empty() ? ProgramCaption() : caption;
        HWND owner = OwnerWindow();
        if (owner == nullptr) {
            return ShowOwnerless(text, title, style);
        }
        return ::MessageBoxA(owner, text.c_str(), title.c_str(), style);
    });
}

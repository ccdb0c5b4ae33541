#include "framework/afx/WindowMessageBox.h"

#include "framework/afx/AppName.h"
#include "framework/afx/BoxPlacement.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/ProgramFileName.h"
#include "framework/afx/WinApp.h"

#include <algorithm>
#include <mutex>
#include <vector>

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

// The program's stay-on-top windows, shown or still hidden: a box may come before the window
// it must not hide under is shown.
BOOL CALLBACK FindTopmost(HWND window, LPARAM found)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid == ::GetCurrentProcessId() && (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

bool HasTopmostWindow()
{
    bool found = false;
    ::EnumWindows(&FindTopmost, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The boxes put on top that are open now, of every thread.
std::mutex g_onTopLock;
std::vector<HWND> g_onTopBoxes;

thread_local HHOOK t_onTopHook = nullptr;
thread_local HWND t_onTopBox = nullptr;

void PutOnTop(HWND box)
{
    ::SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CALLBACK PutActivatedOnTop(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && t_onTopBox == nullptr) {
        t_onTopBox = reinterpret_cast<HWND>(wParam);
        PutOnTop(t_onTopBox);
        std::lock_guard<std::mutex> hold(g_onTopLock);
        g_onTopBoxes.push_back(t_onTopBox);
    }
    return ::CallNextHookEx(t_onTopHook, code, wParam, lParam);
}

// A box of a thread without windows (a worker's) has no owner to stay above. Among the
// program's stay-on-top windows it would open underneath them, out of sight while its thread
// waits on it: it goes on top of them and to the front. MB_TOPMOST alone is not honoured
// everywhere (not under Wine), so the box is also put on top as it is activated, and kept
// there when the program shows a window later (AfxRaiseOwnerlessBoxes).
int ShowOwnerless(const std::string& text, const std::string& title, UINT style)
{
    if (!HasTopmostWindow()) {
        return ::MessageBoxA(nullptr, text.c_str(), title.c_str(), style | MB_TASKMODAL);
    }
    // A box shown from inside another box's loop keeps the outer one's state for after it.
    const HHOOK outerHook = t_onTopHook;
    const HWND outerBox = t_onTopBox;
    t_onTopBox = nullptr;
    t_onTopHook = ::SetWindowsHookExA(WH_CBT, &PutActivatedOnTop, nullptr, ::GetCurrentThreadId());
    const int answer =
        ::MessageBoxA(nullptr, text.c_str(), title.c_str(), style | MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND);
    if (t_onTopHook != nullptr) {
        ::UnhookWindowsHookEx(t_onTopHook);
    }
    {
        std::lock_guard<std::mutex> hold(g_onTopLock);
        g_onTopBoxes.erase(std::remove(g_onTopBoxes.begin(), g_onTopBoxes.end(), t_onTopBox), g_onTopBoxes.end());
    }
    t_onTopHook = outerHook;
    t_onTopBox = outerBox;
    return answer;
}

// A box with an owner opens centred over it (CBoxPlacement): the box is moved as it is first
// activated, when it has its size and before it is drawn.
thread_local HHOOK t_centreHook = nullptr;
thread_local HWND t_centreOwner = nullptr;

CBoxPlacement::SRect ToRect(const RECT& rect)
{
    return CBoxPlacement::SRect{rect.left, rect.top, rect.right, rect.bottom};
}

void CentreOverOwner(HWND box, HWND owner)
{
    RECT boxRect = {};
    RECT ownerRect = {};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!::IsWindowVisible(owner) || ::IsIconic(owner) || !::GetWindowRect(box, &boxRect) ||
        !::GetWindowRect(owner, &ownerRect) ||
        !::GetMonitorInfoA(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const CBoxPlacement::SPoint at = CBoxPlacement::CentredOver(
        boxRect.right - boxRect.left, boxRect.bottom - boxRect.top, ToRect(ownerRect), ToRect(monitor.rcWork));
    ::SetWindowPos(box, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK CentreActivatedBox(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = t_centreHook;
    char className[16] = {};
    if (code == HCBT_ACTIVATE && t_centreOwner != nullptr &&
        ::GetClassNameA(reinterpret_cast<HWND>(wParam), className, sizeof className) > 0 &&
        std::string(className) == "#32770") {
        // Only the box's first activation: later ones (the user moved it) leave it where it is.
        const HWND owner = t_centreOwner;
        t_centreOwner = nullptr;
        CentreOverOwner(reinterpret_cast<HWND>(wParam), owner);
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

int ShowOwned(HWND owner, const std::string& text, const std::string& title, UINT style)
{
    // A box shown from inside another box's loop keeps the outer one's hook for after it.
    const HHOOK outerHook = t_centreHook;
    const HWND outerOwner = t_centreOwner;
    t_centreOwner = owner;
    t_centreHook = ::SetWindowsHookExA(WH_CBT, &CentreActivatedBox, nullptr, ::GetCurrentThreadId());
    const int answer = ::MessageBoxA(owner, text.c_str(), title.c_str(), style);
    if (t_centreHook != nullptr) {
        ::UnhookWindowsHookEx(t_centreHook);
    }
    t_centreHook = outerHook;
    t_centreOwner = outerOwner;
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
        return ShowOwned(owner, text, title, style);
    });
}

void AfxRaiseOwnerlessBoxes()
{
    // Moved outside the lock and without waiting: the boxes belong to other threads, which may
    // be waiting for the lock themselves.
    std::vector<HWND> boxes;
    {
        std::lock_guard<std::mutex> hold(g_onTopLock);
        boxes = g_onTopBoxes;
    }
    for (HWND box : boxes) {
        ::SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    }
}

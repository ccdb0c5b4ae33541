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

// The boxes without an owner open now, of every thread; the program's stay-on-top windows;
// and whether the program is ending. One lock for all three: a box that opens decides what
// the stay-on-top windows do as it registers.
std::mutex g_lock;
std::vector<HWND> g_openBoxes;
std::vector<HWND> g_keptOnTop;
bool g_boxesEnded = false;

thread_local HHOOK t_boxHook = nullptr;
thread_local HWND t_box = nullptr;

// Tells the stay-on-top windows to take their band again. Posted, not sent: they belong to
// other threads, which may be waiting for this one.
void NotifyKeptOnTopLocked()
{
    for (HWND window : g_keptOnTop) {
        ::PostMessageA(window, AfxOnTopChangedMessage(), 0, 0);
    }
}

void CloseBox(HWND box) { ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0); }

LRESULT CALLBACK RegisterActivatedBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && t_box == nullptr) {
        t_box = reinterpret_cast<HWND>(wParam);
        bool ended = false;
        bool onTop = false;
        {
            std::lock_guard<std::mutex> hold(g_lock);
            g_openBoxes.push_back(t_box);
            ended = g_boxesEnded;
            onTop = !g_keptOnTop.empty();
            if (g_openBoxes.size() == 1) {
                NotifyKeptOnTopLocked();
            }
        }
        if (ended) {
            CloseBox(t_box);  // the program began to end while the box was being made
        } else if (onTop) {
            ::SetWindowPos(t_box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    return ::CallNextHookEx(t_boxHook, code, wParam, lParam);
}

// A box of a thread without windows (a worker's) has no owner to stay above. It is put in the
// topmost band, above the program's stay-on-top windows, and to the front, when the program
// has such windows; MB_TOPMOST alone is not honoured everywhere (not under Wine), so the box is
// also put on top as it is activated. It is registered as it is activated, so that the
// stay-on-top windows step down below it and the program's end can close it.
int ShowOwnerless(const std::string& text, const std::string& title, UINT style)
{
    bool onTop = false;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_boxesEnded) {
            return IDCANCEL;
        }
        onTop = !g_keptOnTop.empty();
    }
    // A box shown from inside another box's loop keeps the outer one's state for after it.
    const HHOOK outerHook = t_boxHook;
    const HWND outerBox = t_box;
    t_box = nullptr;
    t_boxHook = ::SetWindowsHookExA(WH_CBT, &RegisterActivatedBox, nullptr, ::GetCurrentThreadId());
    const UINT front = onTop ? MB_TOPMOST | MB_SETFOREGROUND : 0;
    const int answer = ::MessageBoxA(nullptr, text.c_str(), title.c_str(), style | MB_TASKMODAL | front);
    if (t_boxHook != nullptr) {
        ::UnhookWindowsHookEx(t_boxHook);
    }
    {
        std::lock_guard<std::mutex> hold(g_lock);
        const auto it = std::find(g_openBoxes.begin(), g_openBoxes.end(), t_box);
        if (it != g_openBoxes.end()) {
            g_openBoxes.erase(it);
            if (g_openBoxes.empty()) {
                NotifyKeptOnTopLocked();
            }
        }
    }
    t_boxHook = outerHook;
    t_box = outerBox;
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

UINT AfxOnTopChangedMessage()
{
    static const UINT message = ::RegisterWindowMessageA("AfxOnTopChanged");
    return message;
}

void AfxKeepOnTop(HWND window, bool keep)
{
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_keptOnTop.erase(std::remove(g_keptOnTop.begin(), g_keptOnTop.end(), window), g_keptOnTop.end());
        if (keep) {
            g_keptOnTop.push_back(window);
        }
    }
    if (keep) {
        AfxPlaceOnTop(window);
    }
}

void AfxPlaceOnTop(HWND window)
{
    bool boxOpen = false;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        boxOpen = !g_openBoxes.empty();
    }
    ::SetWindowPos(window, boxOpen ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void AfxShowOwnerlessBoxesInFront()
{
    std::vector<HWND> boxes;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        boxes = g_openBoxes;
    }
    // Wine asks the X server to restack a window only as it becomes the first of the z-order,
    // and a box already first would not move at all: so it goes to the normal band (still
    // first, above the stay-on-top windows there) and back. Each step runs on the box's own
    // thread, which waits in the box's loop; no lock is held meanwhile.
    for (HWND box : boxes) {
        const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        ::SetWindowPos(box, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        ::SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, keep);
    }
}

void AfxEndOwnerlessBoxes()
{
    std::vector<HWND> boxes;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_boxesEnded = true;
        boxes = g_openBoxes;
    }
    for (HWND box : boxes) {
        CloseBox(box);
    }
}

#include "framework/testing/WindowSearch.h"

#include "framework/testing/Controls.h"

#include <functional>

namespace gui_driver {

namespace {

using WindowTest = std::function<bool(HWND)>;

struct Search {
    const WindowTest* test;
    HWND found;
};

BOOL CALLBACK TestOne(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    if ((*search->test)(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindTop(const WindowTest& test)
{
    Search search{&test, nullptr};
    ::EnumWindows(TestOne, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindDescendant(HWND parent, const WindowTest& test)
{
    Search search{&test, nullptr};
    ::EnumChildWindows(parent, TestOne, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ClassMatches(HWND window, const std::string& className)
{
    return className.empty() || ::lstrcmpiA(GetClassName(window).c_str(), className.c_str()) == 0;
}

}  // namespace

HWND FindTopWindow(DWORD pid, const std::string& className, const std::string& caption, DWORD timeoutMs)
{
    const WindowTest test = [&](HWND window) {
        return GetWindowPid(window) == pid && ::IsWindowVisible(window) && ClassMatches(window, className) &&
               (caption.empty() || GetCaption(window) == caption);
    };
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindTop(test)) != nullptr; }, timeoutMs);
    return found;
}

HWND FindWindowEndingWith(DWORD pid, const std::string& ending)
{
    return FindTop([&](HWND window) {
        const std::string caption = GetCaption(window);
        return GetWindowPid(window) == pid && caption.size() > ending.size() &&
               caption.compare(caption.size() - ending.size(), ending.size(), ending) == 0;
    });
}

HWND FindChild(HWND parent, int id)
{
    return FindDescendant(parent, [id](HWND window) { return ::GetDlgCtrlID(window) == id; });
}

HWND FindChild(HWND parent, const std::string& className, const std::string& text)
{
    return FindDescendant(parent, [&](HWND window) {
        return ClassMatches(window, className) && (text.empty() || GetText(window) == text);
    });
}

std::string GetCaption(HWND window)
{
    char text[512] = {};
    const int length = ::GetWindowTextA(window, text, sizeof text);
    return std::string(text, length > 0 ? length : 0);
}

std::string GetClassName(HWND window)
{
    char name[256] = {};
    const int length = ::GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

DWORD GetWindowPid(HWND window)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    return pid;
}

std::string DescribeTopWindows(DWORD pid)
{
    std::string text;
    FindTop([&](HWND window) {
        if (GetWindowPid(window) == pid) {
            text += (text.empty() ? "" : "; ") + GetClassName(window) + " '" + GetCaption(window) + "'" +
                    (::IsWindowVisible(window) ? "" : " (hidden)");
            if (HWND message = FindChild(window, 0xFFFF)) {  // a message box's text
                text += " saying '" + GetText(message) + "'";
            }
        }
        return false;
    });
    std::string state = "process " + std::to_string(pid);
    if (HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)) {
        DWORD code = 0;
        ::GetExitCodeProcess(process, &code);
        state += code == STILL_ACTIVE ? " running" : " ended with code " + std::to_string(code);
        ::CloseHandle(process);
    } else {
        state += " gone";
    }
    return state + ", windows: " + (text.empty() ? "none" : text);
}

}  // namespace gui_driver

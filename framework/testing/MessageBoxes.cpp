#include "framework/testing/MessageBoxes.h"

#include "framework/testing/Controls.h"
#include "framework/testing/WindowSearch.h"

#include <vector>

namespace gui_driver {

namespace {

BOOL CALLBACK CollectChild(HWND window, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

std::vector<HWND> GetChildren(HWND parent)
{
    std::vector<HWND> children;
    ::EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

bool IsStatic(HWND window)
{
    return ::lstrcmpiA(GetClassName(window).c_str(), "Static") == 0;
}

bool IsIcon(HWND window)
{
    return (::GetWindowLongA(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

bool IsStandardButton(HWND window)
{
    const int id = ::GetDlgCtrlID(window);
    return ::lstrcmpiA(GetClassName(window).c_str(), "Button") == 0 && id >= IDOK && id <= IDCONTINUE;
}

struct TopSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK TestTop(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<TopSearch*>(param);
    if (GetWindowPid(window) == search->pid && ::IsWindowVisible(window) && IsMessageBox(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool IsMessageBox(HWND window)
{
    if (GetClassName(window) != "#32770") {
        return false;
    }
    bool hasButton = false;
    for (HWND child : GetChildren(window)) {
        if (IsStandardButton(child)) {
            hasButton = true;
        } else if (!IsStatic(child)) {
            return false;
        }
    }
    return hasButton;
}

HWND FindMessageBox(DWORD pid, DWORD timeoutMs)
{
    TopSearch search{pid, nullptr};
    WaitUntil([&] { return ::EnumWindows(TestTop, reinterpret_cast<LPARAM>(&search)), search.found != nullptr; },
              timeoutMs);
    return search.found;
}

std::string GetMessageBoxText(HWND box)
{
    std::string message;
    for (HWND child : GetChildren(box)) {
        const std::string text = IsStatic(child) && !IsIcon(child) ? GetText(child) : std::string();
        if (!text.empty()) {
            message += (message.empty() ? "" : "\n") + text;
        }
    }
    return message;
}

bool AnswerMessageBox(HWND box, int buttonId)
{
    HWND button = ::GetDlgItem(box, buttonId);
    if (button == nullptr || !::IsWindowVisible(button)) {
        return false;
    }
    ClickButton(button);
    return true;
}

}  // namespace gui_driver

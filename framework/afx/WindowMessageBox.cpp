#include "framework/afx/WindowMessageBox.h"

#include "framework/afx/AppName.h"
#include "framework/afx/MessageBox.h"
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

}  // namespace

void AfxInstallWindowMessageBox()
{
    afx::SetMessageBoxHandler([](const std::string& text, const std::string& caption, unsigned style) {
        const std::string& title = caption.empty() ? AfxGetAppName() : caption;
        HWND owner = OwnerWindow();
        return ::MessageBoxA(owner, text.c_str(), title.c_str(), style | (owner == nullptr ? MB_TASKMODAL : 0));
    });
}

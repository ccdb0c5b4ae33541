// Shows one of the server's small dialogs (or the splash window) as zorv.exe would, for the
// tests that drive it from outside and for the screenshot scenes:
//   zorv-dialogs-host.exe about|app|dll|findreplace|warning|wait|splash [values file]
// A modal dialog's result is the exit code; with a values file, what the caller would read
// after OK is written there, one value a line.
#include "framework/afx/WindowMessageBox.h"
#include "server/app/dialogs/AboutDlg.h"
#include "server/app/dialogs/AppDlg.h"
#include "server/app/dialogs/DllDlg.h"
#include "server/app/dialogs/FindReplaceSymbolDlg.h"
#include "server/app/dialogs/SplashWnd.h"
#include "server/app/dialogs/WaitAppDlg.h"
#include "server/app/dialogs/WarningDlg.h"

#include <cstdio>
#include <string>

namespace {

void WriteValues(const char* path, const std::string& values)
{
    if (path == nullptr) {
        return;
    }
    if (FILE* file = std::fopen(path, "wb")) {
        std::fwrite(values.data(), 1, values.size(), file);
        std::fclose(file);
    }
}

// Runs the thread's messages until `done` holds.
template <class Done>
void RunUntil(Done done)
{
    MSG message;
    while (!done() && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!CSplashWnd::PreTranslateAppMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
}

int ShowWaitDialog()
{
    CWaitAppDlg dialog;
    if (!dialog.Create()) {
        return -1;
    }
    dialog.CenterWindow();
    dialog.ShowWindow(SW_SHOW);
    const std::string name = "Calculator";
    COPYDATASTRUCT data = {0, static_cast<DWORD>(name.size() + 1), const_cast<char*>(name.c_str())};
    dialog.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    RunUntil([&] { return dialog.m_hWnd == nullptr; });
    return 0;
}

int ShowSplash()
{
    CSplashWnd::EnableSplashScreen();
    CSplashWnd::ShowSplashScreen();
    RunUntil([] { return CSplashWnd::GetCurrent() == nullptr; });
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    AfxInstallWindowMessageBox();
    const std::string which = argc > 1 ? argv[1] : "";
    const char* valuesFile = argc > 2 ? argv[2] : nullptr;
    if (which == "about") {
        CAboutDlg dialog;
        return static_cast<int>(dialog.DoModal());
    }
    if (which == "app") {
        CAppDlg dialog;
        dialog.m_pause = 1000;  // as the options page presets a new program
        const INT_PTR result = dialog.DoModal();
        WriteValues(valuesFile, dialog.m_name + "\n" + dialog.m_path + "\n" + std::to_string(dialog.m_allowMultiplyInstances) +
                                    "\n" + std::to_string(dialog.m_waitForStart) + "\n" + std::to_string(dialog.m_pause) + "\n");
        return static_cast<int>(result);
    }
    if (which == "dll") {
        CDllDlg dialog;
        const INT_PTR result = dialog.DoModal();
        WriteValues(valuesFile, dialog.m_name + "\n" + dialog.m_path + "\n");
        return static_cast<int>(result);
    }
    if (which == "findreplace") {
        CFindReplaceSymbolDlg dialog;
        const INT_PTR result = dialog.DoModal();
        const SFindReplaceValues& v = dialog.m_values;
        WriteValues(valuesFile, v.findTsSymbol + "\n" + v.findVendorSymbol + "\n" + v.replaceTsSymbol + "\n" +
                                    v.replaceVendorSymbol + "\n");
        return static_cast<int>(result);
    }
    if (which == "warning") {
        CWarningDlg dialog;
        dialog.m_text = "Unable to replace! Symbols already exist:\r\n\r\nES with NQ\r\nESZ4 with NQZ4\r\n";
        return static_cast<int>(dialog.DoModal());
    }
    if (which == "wait") {
        return ShowWaitDialog();
    }
    if (which == "splash") {
        return ShowSplash();
    }
    std::fprintf(stderr, "usage: zorv-dialogs-host about|app|dll|findreplace|warning|wait|splash [values file]\n");
    return 2;
}

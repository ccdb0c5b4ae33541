// Screenshot scenes of the small dialogs (tools/screenshots.sh):
//   zorv-dialogs-scene.exe about|app|app-message|dll|findreplace|warning|wait|splash
// "app-message" shows the message that a pause of 0 ms gets.
#include "framework/testing/Controls.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Scene.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/dialogs/DialogsRes.h"

#include <cstdio>
#include <map>
#include <string>

using namespace gui_driver;

namespace {

int Fail(const std::string& what)
{
    std::fprintf(stderr, "zorv-dialogs-scene: %s\n", what.c_str());
    return 1;
}

void FillApp(HWND dialog)
{
    SetText(FindChild(dialog, IDC_NAME), "Calculator");
    SetText(FindChild(dialog, IDC_PATH), "C:\\windows\\system32\\calc.exe");
    SetCheck(FindChild(dialog, IDC_WAIT_FOR_START), true);
}

void FillFindReplace(HWND dialog)
{
    SetCheck(FindChild(dialog, IDC_FIND_TS_CHECK), true);
    SetText(FindChild(dialog, IDC_FIND_TS), "ES");
    SetCheck(FindChild(dialog, IDC_REPLACE_TS_CHECK), true);
    SetText(FindChild(dialog, IDC_REPLACE_TS), "NQ");
    // The vendor boxes checked and cleared again, so their edits show disabled.
    SetCheck(FindChild(dialog, IDC_FIND_VENDOR_CHECK), true);
    SetCheck(FindChild(dialog, IDC_FIND_VENDOR_CHECK), false);
    SetCheck(FindChild(dialog, IDC_REPLACE_VENDOR_CHECK), true);
    SetCheck(FindChild(dialog, IDC_REPLACE_VENDOR_CHECK), false);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scene = argc > 1 ? argv[1] : "";
    const std::map<std::string, std::pair<std::string, std::string>> shown = {
        // scene: host argument, caption (empty: any window of the host)
        {"about", {"about", "Quoriant RT 3.2 for IB"}},
        {"app", {"app", "External application"}},
        {"app-message", {"app", "External application"}},
        {"dll", {"dll", "Data filter DLL"}},
        {"findreplace", {"findreplace", "Find and replace symbol"}},
        {"warning", {"warning", "Warning"}},
        {"wait", {"wait", "Starting external applications..."}},
        {"splash", {"splash", ""}},
    };
    const auto found = shown.find(scene);
    if (found == shown.end()) {
        return Fail("unknown scene " + scene);
    }
    CTestProcess host;
    if (!host.Start("\"" + GetProgramFolder() + "zorv-dialogs-host.exe\" " + found->second.first)) {
        return Fail("cannot start zorv-dialogs-host.exe");
    }
    HWND window = FindTopWindow(host.GetPid(), "", found->second.second);
    if (window == nullptr) {
        return Fail("no window for " + scene);
    }
    if (scene == "app" || scene == "app-message") {
        FillApp(window);
    } else if (scene == "dll") {
        SetText(FindChild(window, IDC_NAME), "Smoothing filter");
        SetText(FindChild(window, IDC_PATH), "C:\\Quoriant\\filters\\smooth.dll");
    } else if (scene == "findreplace") {
        FillFindReplace(window);
    }
    HWND active = window;
    if (scene == "app-message") {
        SetText(FindChild(window, IDC_PAUSE), "0");
        ClickButton(FindChild(window, IDOK));
        if ((active = FindMessageBox(host.GetPid())) == nullptr) {
            return Fail("no message box");
        }
    }
    WaitForScreenshot(scene == "splash" ? nullptr : active);
    return 0;
}

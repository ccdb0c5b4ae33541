// Screenshot scenes of the download windows (tools/screenshots.sh):
//   zorv-download-scene.exe data|text|direct|chooser|group-data|group-connection
#include "framework/testing/Scene.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <string>

using namespace gui_driver;

int main(int argc, char** argv)
{
    const std::string scene = argc > 1 ? argv[1] : "";
    const bool chooser = scene == "chooser";
    const bool group = scene == "group-data" || scene == "group-connection";
    const std::string mode = chooser || group ? scene : scene == "direct" ? "direct" : "text";
    const std::string caption = chooser                    ? "Select symbols"
                                : scene == "group-data"       ? "Data"
                                : scene == "group-connection" ? "Connection"
                                                              : "";
    CTestProcess host;
    if (!host.Start("\"" + GetProgramFolder() + "zorv-download-host.exe\" " + mode)) {
        std::fprintf(stderr, "zorv-download-scene: cannot start the host\n");
        return 1;
    }
    HWND window = FindTopWindow(host.GetPid(), "", caption);
    if (window == nullptr) {
        std::fprintf(stderr, "zorv-download-scene: no window for %s\n", scene.c_str());
        return 1;
    }
    if (scene == "text" || scene == "direct") {
        // The second page, as Next shows it.
        ::SendMessageA(window, PSM_SETCURSEL, 1, 0);
        ::Sleep(300);
    }
    WaitForScreenshot();
    return 0;
}

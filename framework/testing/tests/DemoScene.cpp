// Screenshot scene of the driver's demo program (tools/screenshots.sh):
//   gui-driver-scene.exe dialog     the filled-in dialog
//   gui-driver-scene.exe message    the dialog with its message box open
#include "framework/testing/Controls.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Scene.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "framework/testing/tests/DemoIds.h"

#include <cstdio>
#include <cstring>

using namespace gui_driver;

namespace {

int Fail(const char* what)
{
    std::fprintf(stderr, "gui-driver-scene: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool withMessage = argc > 1 && std::strcmp(argv[1], "message") == 0;
    CTestProcess demo;
    if (!demo.Start("\"" + GetProgramFolder() + "gui-driver-demo.exe\"")) {
        return Fail("cannot start gui-driver-demo.exe");
    }
    const HWND dialog = FindTopWindow(demo.GetPid(), "#32770", "Driver demo");
    if (dialog == nullptr) {
        return Fail("no dialog");
    }
    SetText(FindChild(dialog, IDC_NAME), "Ada Lovelace");
    SelectComboText(FindChild(dialog, IDC_KIND), "Beta");
    SetCheck(FindChild(dialog, IDC_KEEP), true);
    ClickListViewItem(FindChild(dialog, IDC_ROWS), 1);
    if (!WaitUntil([&] { return GetText(FindChild(dialog, IDC_STATUS)) == "Picked IBM"; })) {
        return Fail("the row click did not arrive");
    }
    HWND active = dialog;
    if (withMessage) {
        ClickButton(FindChild(dialog, IDC_SHOW));
        if ((active = FindMessageBox(demo.GetPid())) == nullptr) {
            return Fail("no message box");
        }
    }
    WaitForScreenshot(active);
    return 0;
}

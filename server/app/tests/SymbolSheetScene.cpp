// Screenshot scenes of the symbol configuration sheet (tools/screenshots.sh):
//   zorv-symbolsheet-scene.exe contract|data|connection|picker
// The contract page after an ES future was looked up at the TWS simulator; the picker the
// lookup shows on the way.
#include "framework/testing/Controls.h"
#include "framework/testing/Scene.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/tests/SymbolSheetDriver.h"

#include <cstdio>
#include <string>

using namespace gui_driver;
using namespace symbolsheet_driver;

namespace {

int Fail(const std::string& what)
{
    std::fprintf(stderr, "zorv-symbolsheet-scene: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scene = argc > 1 ? argv[1] : "";
    const int pageIndex = scene == "data" ? 1 : scene == "connection" ? 2 : 0;
    if (scene != "contract" && scene != "data" && scene != "connection" && scene != "picker") {
        return Fail("usage: zorv-symbolsheet-scene contract|data|connection|picker");
    }
    CSymbolSheetRun run;
    if (!run.Start()) {
        return Fail("the server or the simulator did not start");
    }
    HWND sheet = run.OpenSheet();
    HWND page = sheet != nullptr ? ContractPage(sheet) : nullptr;
    if (page == nullptr) {
        return Fail("the sheet did not open");
    }
    SetText(FindChild(page, kTwsSymbol), "ES");
    ClickButton(FindChild(page, kLookup));
    HWND picker = FindTopWindow(run.Server().Pid(), "#32770", kPickerCaption, 15000);
    if (picker == nullptr) {
        return Fail("the lookup showed no contracts");
    }
    if (scene == "picker") {
        WaitForScreenshot(picker);
        return 0;
    }
    ClickButton(FindChild(picker, IDOK));
    WaitUntil([&] { return GetText(FindChild(page, kTsSymbol)) == "ES Z6"; });
    if (pageIndex != 0 && ShowPage(sheet, pageIndex) == nullptr) {
        return Fail("the page did not show");
    }
    WaitForScreenshot(sheet);
    return 0;
}

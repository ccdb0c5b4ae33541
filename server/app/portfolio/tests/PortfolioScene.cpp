// Screenshot scenes of the portfolio import (tools/screenshots.sh), in zorv.exe against the
// data-access stand-in, with the option "useImportFilter" set:
//   zorv-portfolio-scene.exe filter|list
// filter shows "Importing filter" with a mask typed and a category chosen; list shows "GlobalServer's
// portfolio" with the whole list, after Cancel in the filter.
#include "framework/testing/Controls.h"
#include "framework/testing/ListView.h"
#include "framework/testing/Registry.h"
#include "framework/testing/Scene.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/portfolio/PortfolioRes.h"
#include "server/app/portfolio/tests/DataAccessStandIn.h"
#include "server/app/res/resource.h"
#include "server/app/tests/MainWindowDriver.h"

#include <cstdio>
#include <string>

using namespace gui_driver;
using namespace zorv_driver;

namespace {

int Fail(const std::string& what)
{
    std::fprintf(stderr, "zorv-portfolio-scene: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scene = argc > 1 ? argv[1] : "";
    if (scene != "filter" && scene != "list") {
        return Fail("unknown scene " + scene);
    }
    DeleteRegTree("Software\\Kestrane Software");
    if (!data_access_stand_in::Register() || !SetAutoLoad(SamplePath()) || !WriteRegDword(kOptionsKey, "useImportFilter", 1)) {
        return Fail("cannot register the data-access stand-in or write the options");
    }
    UseInstallFolder(InstallFolder());
    CZorvServer zorv;
    if (!zorv.Start()) {
        return Fail("cannot start zorv.exe");
    }
    HWND frame = zorv.WaitForMainWindow("Sample.qvs - Quoriant RT");
    if (frame == nullptr) {
        return Fail("no main window with the sample set");
    }
    PostCommand(frame, ID_IMPORT_PORTFOLIO);
    HWND filter = FindTopWindow(zorv.Pid(), "#32770", "Importing filter");
    if (filter == nullptr) {
        return Fail("no filter dialog");
    }
    HWND active = filter;
    if (scene == "filter") {
        SetText(FindChild(filter, IDC_IMPORT_MASK), "G");
        SelectComboText(FindChild(filter, IDC_IMPORT_CATEGORY), "Stock");
    } else {
        PostCommand(filter, IDCANCEL, BN_CLICKED, FindChild(filter, IDCANCEL));
        if ((active = FindTopWindow(zorv.Pid(), "#32770", "GlobalServer's portfolio")) == nullptr) {
            return Fail("no list dialog");
        }
        ClickListViewItem(FindChild(active, IDC_PORTFOLIO_LIST), 1);
    }
    WaitForScreenshot(active);
    // The stand-in's server, which would end by itself a few seconds after zorv.exe let go of
    // it, is asked to end now, its class revoked, so the next scene's import reaches a live one.
    zorv.Process().Terminate();
    data_access_stand_in::EndServer();
    return 0;
}

// Screenshot scene of zorv collecting (tools/screenshots.sh): the TWS simulator plays the
// workstation, zorv opens the sample set and starts collecting by itself, and once its grid
// shows prices the window is brought back from the tray, as a user opens it.
//   zorv-collecting-scene.exe quotes|composite
#include "server/app/tests/e2e/QuotesFlowRun.h"

#include "framework/afx/AfxRes.h"
#include "framework/testing/ListView.h"
#include "framework/testing/Scene.h"
#include "framework/testing/WaitUntil.h"
#include "server/app/res/resource.h"
#include "server/app/tests/MainWindowDriver.h"

#include <cstdio>
#include <string>

using namespace zorv_e2e;

namespace {

int Fail(const std::string& what, const CQuotesFlowRun& run)
{
    std::fprintf(stderr, "zorv-collecting-scene: %s\n%s\n", what.c_str(), run.Report().c_str());
    return 1;
}

// Whether the first row of the shown grid has a price in its third column.
bool ShowsPrices(HWND frame)
{
    HWND list = zorv_driver::FindShownList(frame);
    return list != nullptr && !gui_driver::GetListViewItemText(list, 0, 2).empty();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scene = argc > 1 ? argv[1] : "quotes";
    CQuotesFlowRun run;
    if (!run.StartSimulator().empty()) {
        return Fail("no simulator", run);
    }
    if (!run.StartZorv(InstallFolder() + "\\samples\\Sample.qvs").empty()) {
        return Fail("zorv did not start", run);
    }
    if (!run.StartChart({"MSFT", "AAPL", "IBM"}) || !run.WaitForQuotesAndTrades({"MSFT", "AAPL", "IBM"})) {
        return Fail("no quotes", run);
    }
    run.RunZorvCommand(ID_SHOW_WINDOW);
    const HWND frame = run.FindFrame();
    if (frame == nullptr || !gui_driver::WaitUntil([frame] { return ::IsWindowVisible(frame) != FALSE; })) {
        return Fail("the window did not show", run);
    }
    if (scene == "composite") {
        zorv_driver::ClickOutlookBarItem(frame, 1);
    }
    if (!gui_driver::WaitUntil([frame] { return ShowsPrices(frame); })) {
        return Fail("no prices in the grid", run);
    }
    if (!zorv_driver::WaitForSymbolCount(frame)) {
        return Fail("the status bar did not count the symbols", run);
    }
    gui_driver::WaitForScreenshot(frame);
    return 0;
}

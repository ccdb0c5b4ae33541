// Screenshot scenes of pellicot (tools/screenshots.sh, "pellicot"): the chooser, and each
// picker with the contracts the simulated TWS gives for AAPL. The argument names the scene:
// chooser (its icons), chooser-list (its report view), stocks, currency, futures, options,
// futopt, or box: the stocks picker with the lookup thread's box about a contract whose
// numbers TWS garbled, as the user meets it; box-before-chooser: the box of a TWS that refused
// the client (server version "abc"), which came before the chooser, over the chooser;
// box-over-picker: the box of a connection TWS dropped while the chooser was up, over the
// stocks picker chosen without answering it. The last two are taken once the box has stayed
// above the window for a few seconds.
#include "framework/testing/BoxOverWindow.h"
#include "framework/testing/Controls.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Scene.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "lookup/app/tests/FaultyTws.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace gui_driver;

namespace {

const char* const kScript =
    "on contract AAPL\n"
    "  details conId=265598 secType=STK validExchanges=SMART,ISLAND,ARCA,NYSE marketName=NMS\n"
    "  details conId=265599 secType=STK exchange=ISLAND validExchanges=ISLAND\n"
    "  details conId=265600 secType=STK exchange=ARCA validExchanges=ARCA\n"
    "  details conId=265601 secType=STK currency=EUR exchange=IBIS validExchanges=IBIS localSymbol=APC\n"
    "  details conId=15016059 secType=CASH symbol=EUR currency=USD exchange=IDEALPRO localSymbol=EUR.USD\n"
    "  details conId=15016060 secType=CASH symbol=EUR currency=JPY exchange=IDEALPRO localSymbol=EUR.JPY\n"
    "  details conId=15016061 secType=CASH symbol=EUR currency=GBP exchange=IDEALPRO localSymbol=EUR.GBP\n"
    "  details conId=11004968 secType=FUT expiry=20250321 multiplier=100 exchange=ONE localSymbol=AAPL1CH5\n"
    "  details conId=11004969 secType=FUT expiry=20250620 multiplier=100 exchange=ONE localSymbol=AAPL1CM5\n"
    "  details conId=4001 secType=OPT expiry=20250321 strike=180 right=C multiplier=100 exchange=CBOE localSymbol=\"AAPL  250321C00180000\"\n"
    "  details conId=4002 secType=OPT expiry=20250321 strike=180 right=P multiplier=100 exchange=CBOE localSymbol=\"AAPL  250321P00180000\"\n"
    "  details conId=4003 secType=OPT expiry=20250321 strike=185 right=C multiplier=100 exchange=ISE localSymbol=\"AAPL  250321C00185000\"\n"
    "  details conId=4004 secType=OPT expiry=20250418 strike=190 right=C multiplier=100 exchange=SMART validExchanges=SMART,CBOE,ISE localSymbol=\"AAPL  250418C00190000\"\n"
    "  details conId=5001 secType=FOP symbol=ES expiry=20250321 strike=5000 right=C multiplier=50 exchange=GLOBEX localSymbol=ESH5C5000\n"
    "  details conId=5002 secType=FOP symbol=ES expiry=20250321 strike=5000 right=P multiplier=50 exchange=GLOBEX localSymbol=ESH5P5000\n";

int Fail(const std::string& what)
{
    std::printf("pellicot scene: %s\n", what.c_str());
    return 1;
}

struct Scene {
    const char* name;
    int item;           // the chooser's row
    const char* title;  // the picker's caption
    int rows;  // -1: a box comes instead
};

// The box stays above `window` for as long as the user looks, then the picture is taken.
int ShootBoxOver(HWND box, HWND window)
{
    if (box == nullptr || window == nullptr) {
        return Fail("no box over the window");
    }
    const std::string wrong = WatchBoxOver(box, window);
    if (!wrong.empty()) {
        return Fail(wrong);
    }
    WaitForScreenshot();
    return 0;
}

bool HandshakeDone(CTwsSimulator& simulator)
{
    for (const SimRequest& request : simulator.GetLog().GetAll()) {
        if (request.name == "CLIENT_ID") {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string name = argc > 1 ? argv[1] : "chooser";
    static const Scene scenes[] = {
        {"chooser", -1, "", 0},
        {"chooser-list", -1, "", 0},
        {"stocks", 0, "Select a symbol", 4},
        {"currency", 6, "Select Contract", 3},
        {"futures", 4, "Contract Selection", 2},
        {"options", 3, "Contract Selection", 4},
        {"futopt", 5, "Contract Selection", 2},
        {"box", 0, "Select a symbol", -1},
        {"box-before-chooser", -1, "", 0},
        {"box-over-picker", 0, "Select a symbol", 0},
    };
    const Scene* scene = nullptr;
    for (const Scene& s : scenes) {
        scene = name == s.name ? &s : scene;
    }
    if (scene == nullptr) {
        return Fail("no scene " + name);
    }
    CSimScript script;
    std::string error;
    if (!CSimScript::Parse(kScript, script, error)) {
        return Fail("script: " + error);
    }
    CTwsSimulator simulator(176, script);
    if (!simulator.Start(0)) {
        return Fail("the simulator cannot listen");
    }
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "pellicot-scene\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::CreateDirectoryA((folder + "SymbolCache").c_str(), nullptr);
    // The box comes from TWS's garbled answer: a cache of AAPL left by another scene would
    // answer in its place.
    CFaultyTws faulty(CFaultyTws::Mode::BadNumbers);
    CFaultyTws refusing(CFaultyTws::Mode::BadVersion);
    const unsigned short port = name == "box-before-chooser" ? refusing.Port()
                                : scene->rows < 0          ? faulty.Port()
                                                           : simulator.GetPort();
    if (scene->rows < 0) {
        ::DeleteFileA((folder + "SymbolCache\\AAPL.STK").c_str());
    }
    // Pellicot deletes and writes its result file beside itself: a copy of its own keeps the
    // scene away from the file of a test that runs the build's pellicot.exe meanwhile.
    const std::string copy = folder + "pellicot.exe";
    if (!::CopyFileA((GetProgramFolder() + "pellicot.exe").c_str(), copy.c_str(), FALSE)) {
        return Fail("pellicot.exe cannot be copied");
    }
    CTestProcess program;
    if (!program.Start("\"" + copy + "\" -1 -1 1 AAPL 127.0.0.1 " + std::to_string(port), folder)) {
        return Fail("pellicot did not start");
    }
    HWND chooser = FindTopWindow(program.GetPid(), "", "Select a security type");
    if (chooser == nullptr) {
        return Fail("no chooser");
    }
    if (name == "chooser") {
        WaitForScreenshot(chooser);
        return 0;
    }
    if (name == "box-before-chooser") {
        return ShootBoxOver(FindMessageBox(program.GetPid()), chooser);
    }
    HWND lost = nullptr;
    if (name == "box-over-picker") {
        if (!WaitUntil([&] { return HandshakeDone(simulator); })) {
            return Fail("no connection to the simulator");
        }
        simulator.DropAll();
        lost = FindMessageBox(program.GetPid());
        if (lost == nullptr) {
            return Fail("no box for the lost connection");
        }
    }
    HWND list = FindChild(chooser, 200);
    ClickButton(FindChild(chooser, 201));  // the report view, where the types have captions
    if (!WaitUntil([&] { return GetListViewItemText(list, std::max(scene->item, 0)) != ""; })) {
        return Fail("the report view did not come");
    }
    if (scene->item < 0) {
        WaitForScreenshot(chooser);
        return 0;
    }
    if (!ClickListViewItem(list, scene->item)) {
        return Fail("the type cannot be chosen");
    }
    HWND ok = FindChild(chooser, IDOK);
    WaitUntil([&] { return ::IsWindowEnabled(ok) != FALSE; });
    ClickButton(ok);
    HWND picker = FindTopWindow(program.GetPid(), "", scene->title);
    if (lost != nullptr) {
        return ShootBoxOver(lost, picker);
    }
    if (scene->rows < 0) {
        // The box is left where it opened: nothing is brought to the front for the picture.
        if (picker == nullptr || FindMessageBox(program.GetPid()) == nullptr) {
            return Fail("no box over the picker");
        }
        WaitForScreenshot();
        return 0;
    }
    HWND contracts = picker != nullptr ? FindChild(picker, 200) : nullptr;
    if (contracts == nullptr || !WaitUntil([&] { return GetListViewItemCount(contracts) == scene->rows; })) {
        return Fail("the picker did not fill");
    }
    ClickListViewItem(contracts, 0);
    WaitForScreenshot(picker);
    return 0;
}

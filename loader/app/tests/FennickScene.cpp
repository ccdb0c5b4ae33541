// Screenshot scene: fnk.exe in the middle of a download of five symbols, its grid filled with
// requests at every stage and its status list running (tools/screenshots.sh, "fennick").
#include "framework/testing/ListView.h"
#include "framework/testing/Scene.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "loader/app/tests/ServerStandIn.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <cstdio>

using namespace gui_driver;
using namespace fnk_test;

namespace {

int Fail(const char* what)
{
    std::printf("fennick scene: %s\n", what);
    return 1;
}

}  // namespace

int main()
{
    CTwsSimulator simulator;
    if (!simulator.Start(0)) {
        return Fail("the simulator cannot listen");
    }
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "fnk-scene\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    if (!WriteLoaderOptions(simulator.GetPort(), folder)) {
        return Fail("the options cannot be written");
    }
    CTestProcess loader;
    if (!loader.Start("\"" + GetProgramFolder() + "fnk.exe\"", GetProgramFolder()) ||
        !WaitUntil([] { return EventExists("FENNICK__EVENT"); })) {
        return Fail("the loader did not start");
    }
    HWND window = ReadLoaderWindow();
    SendCopyData(window, 1);
    for (const char* symbol : {"AAPL", "MSFT", "IBM", "ES", "EURUSD"}) {
        const SIBLoad order = Order(symbol, SIBLoad::kAllTypes, COleDateTime(2024, 1, 9, 23, 30, 0),
                                    COleDateTime(2024, 1, 10, 0, 0, 0));
        const auto bytes = order.ToBytes();
        SendCopyData(window, 2, bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    SendCopyData(window, 3);
    SendCopyData(window, 0);
    // A few requests done and one under way, the rest waiting.
    HWND grid = FindChild(window, "SysListView32", "");
    const bool ready = WaitUntil(
        [&] {
            int received = 0;
            for (int row = 0, rows = GetListViewItemCount(grid); row < rows; ++row) {
                received += GetListViewItemText(grid, row, 3) == "Received" ? 1 : 0;
            }
            return received >= 2;
        },
        120000, 200);
    if (!ready) {
        return Fail("the download did not get under way");
    }
    WaitForScreenshot(window);
    return 0;
}

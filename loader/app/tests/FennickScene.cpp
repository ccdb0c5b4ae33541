// Screenshot scenes of fnk.exe in the middle of a download of five symbols, its grid filled
// with requests at every stage and its status list running (tools/screenshots.sh, "fennick"):
//   fnk-scene.exe [download|about|exit|tray|menu]
// download shows the window alone, about its About box (from the system menu), exit the
// question Cancel asks, tray the tray icon's menu and menu the window's context menu.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/ListView.h"
#include "framework/testing/Scene.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "loader/app/tests/ServerStandIn.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <cstdio>
#include <string>

using namespace gui_driver;
using namespace fnk_test;

namespace {

int Fail(const std::string& what)
{
    std::printf("fennick scene: %s\n", what.c_str());
    return 1;
}

// The About box (from the system menu), the exit question, or a pop-up menu over the window,
// brought up in the running loader; what should be active on the picture, or null for a menu
// (it holds the foreground), or INVALID_HANDLE_VALUE when it did not come.
HWND ShowPart(const std::string& scene, HWND window, DWORD pid, CBoxWatcher& boxes)
{
    const HWND failed = static_cast<HWND>(INVALID_HANDLE_VALUE);
    if (scene == "about") {
        ::PostMessageA(window, WM_SYSCOMMAND, 0x0010, 0);  // IDM_ABOUTBOX
        HWND about = FindTopWindow(pid, "#32770", "About Fennick");
        return about != nullptr ? about : failed;
    }
    if (scene == "exit") {
        ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        const char* const question = "Do you want to exit from Fennick?";
        if (!boxes.WaitForBox(question)) {
            return failed;
        }
        for (const CBoxWatcher::SeenBox& box : boxes.GetSeen()) {
            if (box.text.find(question) != std::string::npos) {
                return box.window;
            }
        }
        return failed;
    }
    if (scene == "tray") {
        // Near the desktop's lower right corner, where the tray is; the icon's notification as
        // the shell sends it for a right click on the icon (id 1).
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 220, ::GetSystemMetrics(SM_CYSCREEN) - 60);
        ::PostMessageA(window, ::RegisterWindowMessageA("TASKBARMESSAGE"), 1, WM_RBUTTONUP);
    } else {
        RECT frame = {};
        ::GetWindowRect(window, &frame);
        ::PostMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                       MAKELPARAM(frame.left + 120, frame.bottom - 120));
    }
    return FindTopWindow(pid, "#32768", "") != nullptr ? nullptr : failed;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scene = argc > 1 ? argv[1] : "download";
    if (scene != "download" && scene != "about" && scene != "exit" && scene != "tray" && scene != "menu") {
        return Fail("no scene " + scene);
    }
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
    HWND active = window;
    CBoxWatcher boxes(loader.GetPid());
    boxes.Start();
    if (scene != "download" && (active = ShowPart(scene, window, loader.GetPid(), boxes)) == INVALID_HANDLE_VALUE) {
        return Fail("the " + scene + " did not show");
    }
    WaitForScreenshot(active);
    boxes.Stop();
    return 0;
}

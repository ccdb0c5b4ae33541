// Screenshot scenes of the main window (tools/screenshots.sh), with the sample symbol set
// opened at start as a user's default set:
//   zorv-main-scene.exe quotes|composite|templates|menu|menu-composite|menu-templates|
//                       about|tray|preview|select-symbols|group-data|group-connection|
//                       bar-file|bar-data|bar-config|bar-help|font
// quotes, composite and templates show each view, switched with the outlook bar; menu,
// menu-composite and menu-templates show that view's pop-up menu over its grid; about the
// About box; tray the tray icon's menu at the icon; preview the print preview of the symbols
// on a test printer made the default one; select-symbols the download's symbol chooser over
// the set; group-data and group-connection the group operations' dialogs for the whole set;
// bar-file, bar-data, bar-config and bar-help the menu bar's drop-downs, pulled down with the
// keys (F10, Right, Down) on the frame brought to the front; font the symbols after the user
// chose a 72-point font and then a bold 12-point one (a face whose bold Wine draws bold), the
// columns fitted to the last.
#include "framework/testing/Controls.h"
#include "framework/testing/ListView.h"
#include "framework/testing/Registry.h"
#include "framework/testing/Scene.h"
#include "framework/testing/TestPrinter.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "framework/afx/AfxRes.h"
#include "server/app/res/resource.h"
#include "server/app/tests/MainWindowDriver.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace gui_driver;
using namespace zorv_driver;

namespace {

// "Select all" of the symbol chooser.
constexpr int kSelectAllButton = 4;

// The menu bar's drop-downs of the scenes, by their place on the bar.
const std::map<std::string, int> kBarMenus = {{"bar-file", 0}, {"bar-data", 1}, {"bar-config", 2}, {"bar-help", 3}};

// Taps `key` through the system's input, as the user's keyboard does: the menu bar takes keys
// from the foreground window only.
void TapKey(WORD key)
{
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// Brings the frame to the front and opens its menu bar's drop-down `index` with the keys a
// user presses: F10 for the bar, Right to the item, Down to pull it down. The drop-down, null
// when none came.
HWND OpenBarMenu(HWND frame, DWORD pid, int index)
{
    ::SetForegroundWindow(frame);
    if (!WaitUntil([frame] { return ::GetForegroundWindow() == frame; })) {
        return nullptr;
    }
    TapKey(VK_F10);
    const DWORD thread = ::GetWindowThreadProcessId(frame, nullptr);
    const bool tracking = WaitUntil([thread] {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE) != 0;
    });
    if (!tracking) {
        return nullptr;
    }
    for (int i = 0; i < index; ++i) {
        TapKey(VK_RIGHT);
    }
    // Under Wine the first Down may come before the bar pulls drop-downs down; another one is
    // pressed until the drop-down shows, as a user presses again.
    HWND menu = nullptr;
    WaitUntil([&] {
        TapKey(VK_DOWN);
        return (menu = FindPopupMenu(pid, 1000)) != nullptr;
    });
    return menu;
}

// Whether the scene is named for a menu: a pop-up or one of the bar's drop-downs.
bool ShowsMenu(const std::string& scene)
{
    return scene.rfind("menu", 0) == 0 || scene == "tray" || kBarMenus.count(scene) != 0;
}

int Fail(const std::string& what)
{
    std::fprintf(stderr, "zorv-main-scene: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scene = argc > 1 ? argv[1] : "";
    const std::map<std::string, int> outlookItems = {
        {"quotes", 0},         {"composite", 1},      {"templates", 2}, {"menu", 0},
        {"menu-composite", 1}, {"menu-templates", 2}, {"about", 0},     {"tray", 0},
        {"preview", 0},        {"select-symbols", 0}, {"group-data", 0}, {"group-connection", 0},
        {"bar-file", 0},       {"bar-data", 0},       {"bar-config", 0}, {"bar-help", 0},
        {"font", 0}};
    const auto item = outlookItems.find(scene);
    if (item == outlookItems.end()) {
        return Fail("unknown scene " + scene);
    }
    // A new user's settings: the options, and the program's own key with its recent files.
    if (!ForgetSettings()) {
        return Fail("the zorv of an earlier scene did not end");
    }
    if (!SetAutoLoad(SamplePath())) {
        return Fail("cannot write the options");
    }
    UseInstallFolder(InstallFolder());
    // Only the preview needs a printer: the preview shows the page as that printer prints it.
    std::unique_ptr<CTestPrinter> printer;
    if (scene == "preview") {
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        printer = std::make_unique<CTestPrinter>("Zorv Scene Printer", std::string(temp) + "zorv-scene.ps");
        if (!printer->IsReady() || !printer->MakeDefault()) {
            return Fail("no test printer: " + printer->Error());
        }
    }
    CZorvServer zorv;
    if (!zorv.Start()) {
        return Fail("cannot start zorv.exe");
    }
    HWND frame = zorv.WaitForMainWindow("Sample.qvs - Quoriant RT");
    if (frame == nullptr) {
        return Fail("no main window with the sample set");
    }
    // The window as a user finds it once it has started: its status bar counts the set.
    if (!WaitForSymbolCount(frame)) {
        return Fail("the status bar did not count the symbols");
    }
    if (item->second != 0) {
        ClickOutlookBarItem(frame, item->second);
        const char* firstRow = item->second == 1 ? "TECH AVERAGE" : "Stock";
        if (!WaitUntil([&] { return GetListViewItemText(FindShownList(frame), 0) == firstRow; })) {
            return Fail("the view did not switch");
        }
    }
    ClickListViewItem(FindShownList(frame), 0);
    HWND active = frame;
    if (scene == "about") {
        PostCommand(frame, ID_APP_ABOUT);
        if ((active = FindTopWindow(zorv.Pid(), "#32770", "Quoriant RT 3.2 for IB")) == nullptr) {
            return Fail("no About box");
        }
    } else if (scene == "preview") {
        PostCommand(frame, ID_FILE_PRINT_PREVIEW);
        if ((active = FindTopWindow(zorv.Pid(), "", "Sample.qvs - Print Preview")) == nullptr) {
            return Fail("no print preview");
        }
    } else if (scene == "select-symbols" || scene == "group-data" || scene == "group-connection") {
        const bool download = scene == "select-symbols";
        PostCommand(frame, download ? ID_DOWNLOAD_ASCII : scene == "group-data" ? ID_SET_RECALCULATION
                                                                                 : ID_SET_RECONNECTION);
        HWND chooser = FindTopWindow(zorv.Pid(), "#32770", "Select symbols");
        if (chooser == nullptr) {
            return Fail("no symbol chooser");
        }
        active = chooser;
        if (!download) {
            // Every symbol of the set, then the settings dialog for them.
            ClickButton(FindChild(chooser, kSelectAllButton));
            ClickButton(FindChild(chooser, IDOK));
            active = FindTopWindow(zorv.Pid(), "#32770", scene == "group-data" ? "Data" : "Connection");
            if (active == nullptr) {
                return Fail("no group dialog");
            }
        }
    } else if (scene == "font") {
        if (!ChooseGridFont(frame, zorv.Pid(), "Tahoma", "Regular", "72") ||
            !ChooseGridFont(frame, zorv.Pid(), "DejaVu Sans", "Bold", "12")) {
            return Fail("no font dialog");
        }
    } else if (kBarMenus.count(scene) != 0) {
        if (OpenBarMenu(frame, zorv.Pid(), kBarMenus.at(scene)) == nullptr) {
            return Fail("no drop-down");
        }
        // The menu holds the foreground: activating the frame would close it.
        active = nullptr;
    } else if (scene.rfind("menu", 0) == 0 || scene == "tray") {
        if (scene != "tray") {
            RECT row = {};
            GetListViewItemRect(FindShownList(frame), 0, &row);
            POINT at = {row.left + 40, row.bottom};
            ::ClientToScreen(FindShownList(frame), &at);
            ::PostMessageA(FindShownList(frame), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(FindShownList(frame)),
                           MAKELPARAM(at.x, at.y));
        } else {
            // The pointer on the icon, as for a right click on it: the icon is the last one of
            // the task bar's notification area, at its right end.
            RECT bar = {};
            HWND taskBar = ::FindWindowA("Shell_TrayWnd", nullptr);
            if (taskBar == nullptr || !::GetWindowRect(taskBar, &bar)) {
                return Fail("no task bar");
            }
            const POINT icon = {bar.right - ::GetSystemMetrics(SM_CXSMICON) / 2 - 3, (bar.top + bar.bottom) / 2};
            ::SetCursorPos(icon.x, icon.y);
            WaitUntil([icon] {
                POINT at = {};
                return ::GetCursorPos(&at) && at.x == icon.x && at.y == icon.y;
            });
            OpenTrayMenu(frame, zorv.Pid());
        }
        if (FindPopupMenu(zorv.Pid()) == nullptr) {
            return Fail("no pop-up menu");
        }
        // The menu holds the foreground: activating the frame would close it.
        active = nullptr;
    }
    if (!WaitForScreenshot(active, [&] { return !ShowsMenu(scene) || FindPopupMenu(zorv.Pid(), 0) != nullptr; })) {
        return Fail("the menu closed before the picture");
    }
    DeleteRegTree("Software\\Kestrane Software");
    return 0;
}

#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"

// zorv.exe's main window driven from outside as a user drives it, for the program tests and
// the screenshot scenes: the options it starts with, its outlook bar, grids, tool bars and
// pop-up menus.
namespace zorv_driver {

extern const char kOptionsKey[];

// The test program's own install folder the server runs from (data files, formula library,
// samples), in Windows form.
std::string InstallFolder();
// The sample symbol set in it.
std::string SamplePath();

// zorv.exe started from the install folder as a user starts it, without the splash window.
// A test that fails half-way does not leave it running (CTestProcess ends it).
class CZorvServer {
public:
    // zorv.exe, or a build of it with test switches.
    bool Start();
    bool Start(const std::string& program);
    // The main window with that caption once the servers' start has enabled the grid (a
    // second after the window shows); null when it did not come.
    HWND WaitForMainWindow(const std::string& caption);

    HWND Window() const { return m_window; }
    // The grid of the view shown.
    HWND ShownList() const;
    gui_driver::CTestProcess& Process() { return m_process; }
    DWORD Pid() const { return m_process.GetPid(); }

private:
    gui_driver::CTestProcess m_process;
    HWND m_window = nullptr;
};

// Puts a file back as it was when this was made: the cases of a test program share its install
// folder, and one that changes a file there (the template table, say) must not change what the
// next one sees.
class CRestoredFile {
public:
    explicit CRestoredFile(std::string path);
    ~CRestoredFile();
    CRestoredFile(const CRestoredFile&) = delete;
    CRestoredFile& operator=(const CRestoredFile&) = delete;

private:
    std::string m_path;
    std::string m_bytes;
};

// The server opens `path` when it starts ("defaultCfg", with "autoLoad" set).
bool SetAutoLoad(const std::string& path);
// Programs started from here on take `folder` as their install folder, so the server finds the
// formula library there as it does in a real install.
void UseInstallFolder(const std::string& folder);

// Makes sure no server of an earlier case or test is left: one still running holds the
// single-instance event, and a new one would refuse to start. A copy (and a loader) left by
// this test program or by one that has ended is ended, saying so; then waits for the event to
// go. False after the timeout, naming the copies that run.
bool WaitForNoServer(DWORD timeoutMs = gui_driver::kDefaultTimeoutMs);
// A new user's settings for the next server: waits until no server of an earlier test is left
// (one still ending would write its options back), then deletes every option the server and
// its loader keep. False when that server did not end.
bool ForgetSettings();

// The grid of the view shown: the visible list view; null when none.
HWND FindShownList(HWND frame);
// Clicks an item of the outlook bar's open folder where it is drawn, as the user does:
// 0 symbols, 1 calculated symbols, 2 collection templates in the first folder.
bool ClickOutlookBarItem(HWND frame, int item);
// The visible tool bar with a button for `command`; null when none shows it.
HWND FindShownToolBarWith(HWND frame, int command);

// Configuration > Select font, choosing a face, style ("Regular", "Bold", ...) and size in the
// font dialog as the user does; true once the dialog has gone.
bool ChooseGridFont(HWND frame, DWORD pid, const std::string& face, const std::string& style, const std::string& size);

// The texts of the frame's status bars, one list of pane texts per bar, top bar first.
std::vector<std::vector<std::string>> StatusBarTexts(HWND frame);
// Waits until the frame's status bar counts the set's symbols ("Symbols: 4"): the first count
// comes with the engine's first pane update, after its start-up.
bool WaitForSymbolCount(HWND frame);

// A pop-up menu of process `pid` on the screen; null when none appeared.
HWND FindPopupMenu(DWORD pid, DWORD timeoutMs = gui_driver::kDefaultTimeoutMs);
// Opens the tray icon's menu as a right click on the icon does; the menu shows at the cursor.
HWND OpenTrayMenu(HWND frame, DWORD pid);
// Chooses the item `index` (separators not counted) of an open pop-up menu with the keyboard.
void ChooseMenuItem(HWND menu, int index);

}  // namespace zorv_driver

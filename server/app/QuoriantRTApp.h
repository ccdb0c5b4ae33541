#pragma once

#include "framework/afx/WinApp.h"
#include "server/app/Win32StartupSystem.h"
#include "server/app/engine/FilterCallGuard.h"
#include "server/app/startup/RunningPrograms.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <string>
#include <vector>

// The server's application object. Start-up refuses a second copy, fixes the program folder,
// starts the log viewer and the user's programs, builds the document template (symbol set,
// main frame, quotes view) and opens the default symbol set. The message loop runs under the
// crash report, so a fault leaves a report file in the install folder and a non-zero exit code.
class CQuoriantRTApp : public CWinApp {
public:
    CQuoriantRTApp();

    BOOL InitInstance() override;
    int Run() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnAppAbout();

    // Posted to the main window when a data-filter library was disabled; the window then shows
    // the texts it takes.
    static UINT FilterNoticeMessage();
    std::vector<std::string> TakeFilterNotices();

    // Adds the file name of a running program to the running-program list; always continues.
    static BOOL OnRunningProcess(DWORD processId, WORD task, const char* path, LPARAM context);

private:
    void StartGrommetOnXp();
    void StartUserPrograms();
    bool CreateDocumentTemplate();
    void AutoLoadDefaultSet();
    static std::string CrashFileName();
    void OnFilterDisabled(PFNDOFILTER entry);

    // The document calls the data-filter libraries through it: a library that faults loses
    // that update and is not called again, and the server goes on.
    CFilterCallGuard m_filterGuard;
    // One per library disabled, so a handful at most.
    std::vector<std::string> m_filterNotices;
    CWin32StartupSystem m_system;
    CRunningPrograms m_runningPrograms;
    std::uint32_t m_tracewellProcessId = 0;
    CRegistryOptionsSet m_options;
    std::string m_installPath;    // as read; "-1" when it could not be
    std::string m_programFolder;  // the folder made current; empty when there is none
};

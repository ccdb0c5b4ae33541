#pragma once

#include "framework/afx/WinApp.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <map>
#include <string>

// The server's application object. Start-up refuses a second copy, fixes the program folder,
// starts the log viewer and the user's programs, builds the document template (symbol set,
// main frame, quotes view) and opens the default symbol set. The message loop runs under the
// crash report, so a fault leaves a report file in the install folder and a non-zero exit code.
class CQuoriantRTApp : public CWinApp {
public:
    CQuoriantRTApp();
    ~CQuoriantRTApp() override;

    BOOL InitInstance() override;
    int Run() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnAppAbout();

    // Adds the file name of a running program to the running-program list; always continues.
    static BOOL OnRunningProcess(DWORD processId, WORD task, const char* path, LPARAM context);

private:
    bool StartGrommetOnXp();
    bool CheckSingleInstance();
    void FixProgramFolder();
    void StartTracewell();
    void StartUserPrograms();
    bool CreateDocumentTemplate();
    void AutoLoadDefaultSet();

    // File names of programs known to run, by name.
    std::map<std::string, std::string> m_runningPrograms;
    DWORD m_tracewellProcessId = 0;
    CRegistryOptionsSet m_options;
    HANDLE m_instanceEvent = nullptr;
    std::string m_installFolder;
};

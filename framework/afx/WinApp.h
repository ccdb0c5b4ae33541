#pragma once

#include "framework/afx/CmdTarget.h"
#include "framework/afx/PrinterChoice.h"
#include "framework/afx/RecentFileList.h"
#include "framework/afx/Wnd.h"

#include <memory>
#include <string>
#include <vector>

class CCommandLineInfo;
class CDocTemplate;
class CDocument;

// The application object (one per program). InitInstance builds the main window; Run is the
// message loop: each message is offered to PreTranslateMessage (the application, then the
// windows from the message's window up to the main window: accelerators, modeless dialogs'
// keyboard navigation) before it is dispatched; when the queue runs empty, OnIdle updates the
// main frame's bars. ExitInstance ends it.
//
// The profile lives under HKCU "Software\<registry key>\<application name>\<section>".
class CWinApp : public CCmdTarget {
public:
    // `appName` null: the string AFX_IDS_APP_TITLE, else the program's file name without ".exe".
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);
    // TRUE to be called again before the next message; `count` is 0 on the first call.
    virtual BOOL OnIdle(LONG count);

    CWnd* m_pMainWnd = nullptr;
    std::string m_pszAppName;
    std::string m_pszRegistryKey;
    std::string m_pszProfileName;
    int m_nCmdShow = SW_SHOWNORMAL;

    // Profile.
    void SetRegistryKey(const std::string& key);
    UINT GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const;
    BOOL WriteProfileInt(const std::string& section, const std::string& entry, int value);
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue = std::string()) const;
    BOOL WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);
    BOOL GetProfileBinary(const std::string& section, const std::string& entry, std::vector<BYTE>& data) const;
    BOOL WriteProfileBinary(const std::string& section, const std::string& entry, const void* data, UINT size);
    // The application's key, "Software\<key>\<name>" (no section).
    std::string GetAppRegistryPath() const;

    // The recent-file list of `maxEntries` (at most 16), read from the profile; shown in the
    // menu at ID_FILE_MRU_FILE1 and written back whenever it changes.
    void LoadStdProfileSettings(UINT maxEntries = 4);
    virtual void AddToRecentFileList(const std::string& path);
    const CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }
    // Puts the list in `menu` when it has the recent-file place (called as menus open).
    void UpdateRecentFileMenu(HMENU menu) const;

    // Document templates (the application owns them).
    void AddDocTemplate(CDocTemplate* docTemplate);
    CDocTemplate* GetFirstDocTemplate() const { return m_templates.empty() ? nullptr : m_templates.front().get(); }
    virtual CDocument* OpenDocumentFile(const std::string& path);

    // Command line: the program's own arguments, then what they ask for. A print ("/p",
    // "/pt") opens the file with the main window hidden, prints it without asking and closes
    // the window; it returns FALSE then, so the program ends.
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    // The printer that print, direct print and preview use; Print Setup chooses it.
    CPrinterChoice& GetPrinterChoice() { return m_printer; }

    // Registers each template's file type under HKCU\Software\Classes: the extension, the type
    // with its name and icon, and the open verb (with `printVerbs` also print and printto).
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL printVerbs = FALSE);

    // The framework's commands (ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT_SETUP, ID_APP_EXIT and
    // the recent files).
    virtual void OnFileNew();
    virtual void OnFileOpen();
    virtual void OnFilePrintSetup();
    virtual void OnAppExit();
    bool OnCmdMsg(unsigned id, int code, CCmdUI* cmdUI) override;

private:
    void SaveRecentFileList();
    void OpenRecentFile(size_t index);
    HKEY OpenSectionKey(const std::string& section, bool create) const;

    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    bool m_shellOpen = false;
    CPrinterChoice m_printer;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The program's entry: installs the message-box handler of a windowed program, then runs the
// application's InitInstance and, when it succeeds, its loop. Returns the exit code.
int AfxWinMain(HINSTANCE instance, int showCommand);

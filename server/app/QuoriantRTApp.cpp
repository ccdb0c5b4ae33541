#include "server/app/QuoriantRTApp.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/CommandLineInfo.h"
#include "framework/afx/DocTemplate.h"
#include "framework/afx/MessageBox.h"
#include "framework/controls/CrashReport.h"
#include "server/app/MainFrame.h"
#include "server/app/res/resource.h"
#include "server/app/views/ZorvQuotesView.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/helpers/Processes.h"
#include "server/feed/logging/LogTrace.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <objbase.h>
#include <sys/stat.h>

CQuoriantRTApp::CQuoriantRTApp() : CWinApp("Quoriant RT")
{
    AddCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

CQuoriantRTApp::~CQuoriantRTApp()
{
    if (m_instanceEvent != nullptr) {
        ::CloseHandle(m_instanceEvent);
    }
}

BOOL CQuoriantRTApp::InitInstance()
{
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);

    m_installFolder = GetInstallPath();
    StartGrommetOnXp();
    if (!CheckSingleInstance()) {
        return FALSE;
    }
    if (FAILED(::OleInitialize(nullptr))) {
        AfxMessageBox("Ole init fault!");
        return FALSE;
    }
    FixProgramFolder();
    SetRegistryKey("Quoriant RT 3.0 for IB");
    LoadStdProfileSettings(8);
    StartTracewell();
    EnumerateProcesses(&CQuoriantRTApp::OnRunningProcess, reinterpret_cast<LPARAM>(this));
    StartUserPrograms();
    if (!CreateDocumentTemplate()) {
        return FALSE;
    }
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    static_cast<CFrameWnd*>(m_pMainWnd)->DragAcceptFiles();
    AutoLoadDefaultSet();
    return TRUE;
}

namespace {

const char kAppsKey[] = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\Apps";

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos || slash == 0 || slash + 1 >= path.size()) {
        return std::string();
    }
    return path.substr(slash + 1);
}

std::string JoinFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '\\') {
        return folder + name;
    }
    return folder + "\\" + name;
}

// Starts a program by its full path with the given working folder; its process information
// when it started.
bool StartProgram(const std::string& path, const std::string& folder, bool inherit, PROCESS_INFORMATION& info)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    info = PROCESS_INFORMATION{};
    return ::CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, inherit ? TRUE : FALSE, NORMAL_PRIORITY_CLASS,
                            nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &info) != FALSE;
}

}  // namespace

bool CQuoriantRTApp::CheckSingleInstance()
{
    if (HANDLE override = ::OpenEventA(SYNCHRONIZE, FALSE, "TALU__EVENT")) {
        ::CloseHandle(override);
        return true;
    }
    // Creating the event is also the test: two copies started at the same moment cannot both
    // find it missing and both go on.
    ::SetLastError(ERROR_SUCCESS);
    m_instanceEvent = ::CreateEventA(nullptr, TRUE, FALSE, "DODURE__EVENT");
    if (m_instanceEvent == nullptr) {
        return false;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(m_instanceEvent);
        m_instanceEvent = nullptr;
        AfxMessageBox("You can run one copy of ZuRaveve server or Quoriant RT at the same time!");
        return false;
    }
    ::ResetEvent(m_instanceEvent);
    return true;
}

bool CQuoriantRTApp::StartGrommetOnXp()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const bool known = ::GetVersionExA(&version) != FALSE;
#pragma GCC diagnostic pop
    const bool xp = known && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion == 5 &&
                    version.dwMinorVersion == 1 && version.dwBuildNumber >= 2600;
    if (!xp) {
        return false;
    }
    PROCESS_INFORMATION info;
    if (!StartProgram(JoinFolder(m_installFolder, "grommet.exe"), m_installFolder, true, info)) {
        const std::string line =
            "Error starting grommet! " + std::to_string(::GetLastError()) + " " + m_installFolder;
        LogTrace("CQuoriantRTApp", "InitInstance", line.c_str());
        return false;
    }
    ::CloseHandle(info.hThread);
    HANDLE event = ::OpenEventA(EVENT_ALL_ACCESS, FALSE, "GROMMET__EVENT");
    for (int retry = 0; event == nullptr && retry < 11; ++retry) {
        LogTrace("", "Initialize", "Waiting for GROMMET start");
        ::Sleep(100);
        event = ::OpenEventA(EVENT_ALL_ACCESS, FALSE, "GROMMET__EVENT");
    }
    if (event == nullptr) {
        LogTrace("", "Initialize", "Unable to open GROMMET event");
    } else {
        ::CloseHandle(event);
        LogTrace("", "Initialize", "GROMMET started");
        // Grommet ends in a few seconds; one that hangs must not keep the server from starting.
        if (::WaitForSingleObject(info.hProcess, 30000) == WAIT_TIMEOUT) {
            LogTrace("", "Initialize", "GROMMET did not end within 30 seconds");
        }
    }
    ::CloseHandle(info.hProcess);
    return true;
}

void CQuoriantRTApp::FixProgramFolder()
{
    char current[1001] = {};
    ::GetCurrentDirectoryA(1000, current);
    ::SetEnvironmentVariableA("QuoriantStartPath", (std::string(current) + "\\").c_str());
    if (m_installFolder == "-1") {
        m_installFolder.clear();
        return;
    }
    if (::SetCurrentDirectoryA(m_installFolder.c_str())) {
        ::SetEnvironmentVariableA("QuoriantStartPath", m_installFolder.c_str());
    } else {
        AfxMessageBox("Unable to set program directory!");
    }
}

void CQuoriantRTApp::StartTracewell()
{
    m_tracewellProcessId = 0;
    if (m_options.m_ruvSysTrace == 0) {
        return;
    }
    if (HANDLE mapping = ::OpenFileMappingA(FILE_MAP_WRITE, FALSE, "TRACEWELL_NAME")) {
        ::CloseHandle(mapping);
        return;
    }
    PROCESS_INFORMATION info;
    if (!StartProgram(JoinFolder(m_installFolder, "Tracewell.exe"), m_installFolder, true, info)) {
        AfxMessageBox("Error starting Tracewell! " + std::to_string(::GetLastError()) + " " + m_installFolder,
                      afx::kMbOk, "Quoriant RT");
        return;
    }
    m_tracewellProcessId = info.dwProcessId;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
}

BOOL CQuoriantRTApp::OnRunningProcess(DWORD, WORD, const char* path, LPARAM context)
{
    auto* app = reinterpret_cast<CQuoriantRTApp*>(context);
    const std::string name = FileNameOf(path != nullptr ? path : "");
    if (app != nullptr && !name.empty()) {
        app->m_runningPrograms.emplace(name, name);
    }
    return TRUE;
}

void CQuoriantRTApp::StartUserPrograms()
{
}

bool CQuoriantRTApp::CreateDocumentTemplate()
{
    AddDocTemplate(new CSingleDocTemplate(
        IDR_MAINFRAME, [] { return std::unique_ptr<CDocument>(new CQuoriantRTDoc()); },
        [] { return static_cast<CFrameWnd*>(new CMainFrame()); },
        [] { return static_cast<CView*>(new CZorvQuotesView()); }));
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    return ProcessShellCommand(commandLine) && m_pMainWnd != nullptr;
}

void CQuoriantRTApp::AutoLoadDefaultSet()
{
    if (m_options.m_autoLoad == 0 || m_options.m_defaultCfg.empty()) {
        return;
    }
    struct stat status = {};
    if (::stat(m_options.m_defaultCfg.c_str(), &status) == 0) {
        OpenDocumentFile(m_options.m_defaultCfg);
    }
}

int CQuoriantRTApp::Run()
{
    CCrashReport::Install(m_installFolder);
    return CCrashReport::RunGuarded([this] { return CWinApp::Run(); });
}

BOOL CQuoriantRTApp::PreTranslateMessage(MSG* msg)
{
    return CWinApp::PreTranslateMessage(msg);
}

void CQuoriantRTApp::OnAppAbout()
{
    AfxMessageBox("Quoriant RT 3.2 for IB");
}

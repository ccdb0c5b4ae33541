#include "server/app/QuoriantRTApp.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/CommandLineInfo.h"
#include "framework/afx/DocTemplate.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/OleDateTime.h"
#include "framework/controls/CrashReport.h"
#include "server/app/MainFrame.h"
#include "server/app/dialogs/AboutDlg.h"
#include "server/app/dialogs/DialogsRes.h"
#include "server/app/dialogs/SplashWnd.h"
#include "server/app/dialogs/WaitAppDlg.h"
#include "server/app/engine/FilterFaultGuard.h"
#include "server/app/res/resource.h"
#include "server/app/startup/AppsStarter.h"
#include "server/app/startup/CrashReportFile.h"
#include "server/app/startup/GrommetStart.h"
#include "server/app/startup/InstallFolder.h"
#include "server/app/startup/ProcessesToRun.h"
#include "server/app/startup/SingleInstance.h"
#include "server/app/startup/StartFolders.h"
#include "server/app/startup/TracewellStart.h"
#include "server/app/startup/WindowsVersion.h"
#include "server/app/views/ZorvQuotesView.h"
#include "server/feed/helpers/DateFormats.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/helpers/Processes.h"
#include "server/feed/logging/LogTrace.h"
#include "server/feed/options/RegistryOptionStore.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <objbase.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

namespace {

const char kAppsKey[] = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\Apps";

SWindowsVersion ReadWindowsVersion()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    SWindowsVersion version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (::GetVersionExA(&info)) {
#pragma GCC diagnostic pop
        version.platformId = info.dwPlatformId;
        version.major = info.dwMajorVersion;
        version.minor = info.dwMinorVersion;
        version.build = info.dwBuildNumber;
    }
    return version;
}

// The names of the "Apps" subkeys in the order the registry gives them.
std::vector<std::string> ReadAppEntryNames()
{
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kAppsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return names;
    }
    char name[1001] = {};
    for (DWORD index = 0;; ++index) {
        DWORD length = 1000;
        if (::RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    ::RegCloseKey(key);
    return names;
}

}  // namespace

CQuoriantRTApp::CQuoriantRTApp()
    : CWinApp("Quoriant RT"),
      m_filterGuard([](PFNDOFILTER entry, std::uint8_t* record) { return CFilterFaultGuard::Call(entry, record); },
                    [this](PFNDOFILTER entry) { OnFilterDisabled(entry); })
{
    AddCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

UINT CQuoriantRTApp::FilterNoticeMessage()
{
    static const UINT message = ::RegisterWindowMessageA("ZORVFILTERNOTICE");
    return message;
}

void CQuoriantRTApp::OnFilterDisabled(PFNDOFILTER entry)
{
    const std::string text = "The data filter DLL " + CFilterFaultGuard::LibraryPath(entry) +
                             " failed and is not used any more! The update it was filtering is dropped; further "
                             "updates of its symbols pass unfiltered.";
    LogTrace("CQuoriantRTDoc", "DoFilter", text.c_str());
    // The filter runs while the feed thread waits for the main window: a box shown here would
    // hold every quote until the user answers it. The main window shows it once this is done.
    m_filterNotices.push_back(text);
    if (m_pMainWnd != nullptr) {
        ::PostMessageA(m_pMainWnd->GetSafeHwnd(), FilterNoticeMessage(), 0, 0);
    }
}

std::vector<std::string> CQuoriantRTApp::TakeFilterNotices()
{
    std::vector<std::string> notices;
    notices.swap(m_filterNotices);
    return notices;
}

BOOL CQuoriantRTApp::InitInstance()
{
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    CSplashWnd::EnableSplashScreen(commandLine.m_bShowSplash);

    m_installPath = GetInstallPath();
    StartGrommetOnXp();
    if (!CSingleInstance::MayRun(CSingleInstance::Check(m_system))) {
        return FALSE;
    }
    if (FAILED(::OleInitialize(nullptr))) {
        AfxMessageBox("Ole init fault!");
        return FALSE;
    }
    m_programFolder = CStartFolders::Apply(m_system, m_installPath);
    SetRegistryKey("Quoriant RT 3.0 for IB");
    LoadStdProfileSettings(8);
    m_tracewellProcessId = CTracewellStart::Run(m_system, m_options.m_ruvSysTrace != 0, m_programFolder);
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

void CQuoriantRTApp::StartGrommetOnXp()
{
    if (ReadWindowsVersion().IsWindowsXp()) {
        CGrommetStart::Run(m_system, m_installPath);
    }
}

BOOL CQuoriantRTApp::OnRunningProcess(DWORD, WORD, const char* path, LPARAM context)
{
    auto* app = reinterpret_cast<CQuoriantRTApp*>(context);
    if (app != nullptr && path != nullptr) {
        app->m_runningPrograms.AddPath(path);
    }
    return TRUE;
}

void CQuoriantRTApp::StartUserPrograms()
{
    std::vector<std::unique_ptr<SProcessesToRun>> entries;
    for (const std::string& name : ReadAppEntryNames()) {
        entries.push_back(std::make_unique<SProcessesToRun>(name, std::make_unique<CWin32RegistryKey>()));
    }
    CWaitAppDlg wait;
    const bool shown = !entries.empty() && wait.Create(IDD_WAIT_APP, nullptr);
    if (shown) {
        wait.ShowWindow(SW_SHOW);
        wait.CenterWindow();
        wait.EnableWindow(FALSE);
        ::SetForegroundWindow(wait);
    }
    CAppsStarter::Run(entries, m_runningPrograms, m_system, m_installPath, [&](const std::string& entryName) {
        if (shown) {
            // The name travels by value: the dialog copies the characters out.
            COPYDATASTRUCT data = {0, static_cast<DWORD>(entryName.size() + 1), const_cast<char*>(entryName.c_str())};
            wait.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        }
    });
    if (shown) {
        wait.EndDialog(1);
    }
    // Each entry writes its values back as it goes.
    entries.clear();
}

bool CQuoriantRTApp::CreateDocumentTemplate()
{
    AddDocTemplate(new CSingleDocTemplate(
        IDR_MAINFRAME,
        [this] {
            SDocumentServices services;
            // The document's trace switches come from the same registry options as ours.
            services.optionStore = std::make_unique<CRegistryOptionStore>(m_options.GetRegistry());
            services.callFilter = [this](PFNDOFILTER entry, std::uint8_t* record) { return m_filterGuard.Call(entry, record); };
            return std::unique_ptr<CDocument>(new CQuoriantRTDoc(std::move(services)));
        },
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

std::string CQuoriantRTApp::CrashFileName()
{
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    const COleDateTime local(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    SYSTEMTIME utc = {};
    ::GetSystemTime(&utc);
    return CCrashReportFile::FileName(local.Format(GetDateTimeFormat(true).c_str()), utc.wMilliseconds);
}

int CQuoriantRTApp::Run()
{
    // The report lands in the install folder whatever the current folder is by then.
    CCrashReport::Install(CInstallFolder::Folder(m_installPath), &CQuoriantRTApp::CrashFileName);
    return CCrashReport::RunGuarded([this] { return CWinApp::Run(); });
}

BOOL CQuoriantRTApp::PreTranslateMessage(MSG* msg)
{
    if (CSplashWnd::PreTranslateAppMessage(msg)) {
        return TRUE;
    }
    return CWinApp::PreTranslateMessage(msg);
}

void CQuoriantRTApp::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd);
    about.DoModal();
}

#include "loader/app/FennickDlg.h"

#include "framework/afx/DataExchange.h"
#include "framework/afx/MessageBox.h"
#include "loader/app/AboutDlg.h"
#include "loader/app/MapiMail.h"
#include "loader/app/StatusLogFile.h"
#include "loader/app/WindowLoaderTimers.h"
#include "loader/app/res/resource.h"
#include "loader/engine/DownloadEngine.h"
#include "loader/export/RequestExport.h"
#include "loader/export/StdExportFileSystem.h"
#include "loader/export/TextExporter.h"
#include "loader/export/WindowsDirectExport.h"
#include "loader/records/LoaderLog.h"
#include "server/feed/helpers/DateFormats.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/logging/LogTrace.h"
#include "server/feed/options/BFRegistry.h"
#include "server/feed/options/RegistryOptionsSet.h"
#include "server/feed/timezones/RegistryTimeZoneSource.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <cstring>
#include <fstream>

namespace {

constexpr const char* kDefaultSupportAddress = "support@kestrane.example";

// The dialog's own options, beside the option set's, in the same key.
void ReadDialogOptions(CLoaderSettings& settings, bool& hideWindow, bool& showResult, std::string& supportAddress)
{
    settings.m_exportTextPath = GetInstallPath();
    CBFRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(HKEY_CURRENT_USER, (std::string(kRegistryBaseKey) + "\\Options").c_str())) {
        return;
    }
    std::string text;
    std::uint32_t value = 0;
    if (registry.GetStringValue("exportTextPath", text)) {
        settings.m_exportTextPath = text;
    }
    if (registry.GetDwordValue("deadRequestCheckTime", value)) {
        settings.m_deadRequestCheckTime = static_cast<std::int32_t>(value);
    }
    if (registry.GetDwordValue("hideFnkWindow", value)) {
        hideWindow = value != 0;
    }
    if (registry.GetDwordValue("showFnkResult", value)) {
        showResult = value != 0;
    }
    if (registry.GetDwordValue("exportAfterAllDataDownloaded", value)) {
        settings.m_exportAfterAllDataDownloaded = value != 0;
    }
    if (registry.GetStringValue("fnkSupportAddress", text) && !text.empty()) {
        supportAddress = text;
    }
    registry.CloseKey();
}

std::string LoadResourceString(UINT id)
{
    char text[256] = {};
    ::LoadStringA(AfxGetInstanceHandle(), id, text, sizeof text);
    return text;
}

}  // namespace

CFennickDlg::CFennickDlg(double pacingScale)
    : CDialog(IDD_FENNICK_DIALOG),
      m_icon(::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME))),
      m_trayMessage(::RegisterWindowMessageA("TASKBARMESSAGE")),
      m_pacingScale(pacingScale),
      m_supportAddress(kDefaultSupportAddress)
{
}

CFennickDlg::~CFennickDlg()
{
    // The socket calls the engine back; it ends before the engine does.
    m_tws.eDisconnect();
}

void CFennickDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STATUS_LIST, m_statusList);
}

// ---------------------------------------------------------------------------------------------
// Start

BOOL CFennickDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AddSystemMenuItem();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));

    ::CoInitialize(nullptr);
    if (m_tray.Create(m_hWnd, m_trayMessage, "Fennick", m_icon, IDR_TRAY_MENU)) {
        m_tray.SetTooltipText("Fennick");
    }
    ReadSettings();
    if (!CreateGrid()) {
        return -1;
    }
    CreateEngine();
    if (m_settings.m_ruvSysTrace) {
        Trace("CFennickDlg", "OnInitDialog", "Loading Fennick...");
    }
    PublishWindowHandle();
    for (int id : {IDC_CONNECT, IDC_DISCONNECT, IDCANCEL}) {
        ::ShowWindow(GetDlgItem(id), SW_HIDE);
    }
    SetTimer(kReadyEventTimer, kReadyEventPeriodMs);
    return TRUE;
}

void CFennickDlg::AddSystemMenuItem()
{
    const std::string about = LoadResourceString(IDS_ABOUTBOX);
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (menu != nullptr && !about.empty()) {
        ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(menu, MF_STRING, IDM_ABOUTBOX, about.c_str());
    }
}

void CFennickDlg::ReadSettings()
{
    CRegistryOptionsSet options;
    m_settings = CLoaderSettings::FromOptions(options);
    m_settings.m_pacingScale = m_pacingScale;
    m_settings.m_dateOnlyFormat = GetDateOnlyFormat(true);
    m_settings.m_timeOnlyFormat = GetTimeOnlyFormat(true);
    m_settings.m_dateTimeFormat = GetDateTimeFormat(true);
    ReadDialogOptions(m_settings, m_hideWindow, m_showResult, m_supportAddress);
    m_settings.m_localZoneOffset = CSystemLoaderClock::MeasureLocalZoneOffset();
    m_settings.Normalize();
}

bool CFennickDlg::CreateGrid()
{
    HWND place = GetDlgItem(IDC_GRID_PLACE);
    if (place == nullptr) {
        return false;
    }
    RECT rect;
    ::GetWindowRect(place, &rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    ::ShowWindow(place, SW_HIDE);
    if (!m_grid.Create(rect, m_hWnd, IDC_GRID)) {
        return false;
    }
    ::SetWindowPos(m_grid.m_hWnd, place, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_gridWheel.Start(m_grid.GetListHandle());
    return true;
}

void CFennickDlg::CreateEngine()
{
    ILoaderStatusSink& sink = *this;
    m_zoneSource = std::make_unique<CRegistryTimeZoneSource>();
    m_zones = std::make_unique<CTimeZoneList>(*m_zoneSource);
    m_files = std::make_unique<CStdExportFileSystem>();
    m_exportLog = std::make_unique<CLoaderLog>(sink, m_clock, m_settings.m_dateTimeFormat, m_settings.m_ruvSysTrace);
    m_textExporter = std::make_unique<CTextExporter>(m_settings, *m_zones, m_clock, *m_files, *m_exportLog);
    m_directExport = std::make_unique<CWindowsDirectExport>(*m_zones, *m_exportLog);
    m_requestExport = std::make_unique<CRequestExport>(*m_textExporter, m_directExport.get(), *m_exportLog);
    m_timers = std::make_unique<CWindowLoaderTimers>(m_hWnd);
    m_engine = std::make_unique<CDownloadEngine>(m_settings, m_tws, *m_timers, m_clock, sink, *m_zones,
                                                 *m_requestExport);
    m_tws.SetWrapper(m_engine.get());
    m_grid.SetEngine(m_engine.get());
}

// The server reads the window handle from the mapping once the ready event exists. The handle
// is stored in 32 bits, as window handles are shared between 32- and 64-bit programs.
void CFennickDlg::PublishWindowHandle()
{
    DWORD error = 0;
    bool existed = false;
    if (!m_mapping.Create(kMappingName, kMappingSize, error, existed) || m_mapping.MapView(kMappingSize) == nullptr) {
        m_mapping.Close();
        AddStatusLine("The mapping \"Fennick\" cannot be made (error " + std::to_string(error == 0 ? ::GetLastError() : error) +
                      "): the server cannot find this window.");
        return;
    }
    if (existed) {
        Trace("CFennickDlg", "OnInitDialog", "The mapping \"Fennick\" was there already; its window handle is replaced.");
    }
    const auto handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(m_hWnd));
    std::memcpy(m_mapping.GetView(), &handle, sizeof handle);
}

// Timer 0: the ready event tells the server that the window takes orders.
void CFennickDlg::CreateReadyEvent()
{
    bool existed = false;
    if (!m_readyEvent.Create(kReadyEventName, existed)) {
        return;  // tried again on the next tick
    }
    KillTimer(kReadyEventTimer);
    if (existed) {
        Trace("CFennickDlg", "OnTimer", "The event \"FENNICK__EVENT\" was there already.");
    }
}

// ---------------------------------------------------------------------------------------------
// Messages

BOOL CFennickDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const std::uint32_t answer = data != nullptr && m_engine != nullptr ? OnCopyData(*data) : 0;
        // Only an order is answered (OrderAnswer); the other codes keep the default result.
        *result = answer != 0 ? static_cast<LRESULT>(answer) : Default();
        return TRUE;
    }
    if (message == m_trayMessage && m_trayMessage != 0) {
        OnTrayMessage(wParam, lParam);
        *result = 0;
        return TRUE;
    }
    if (message == CSystemTray::TaskbarCreatedMessage()) {
        m_tray.RemoveIcon();
        m_tray.AddIcon();
        *result = 0;
        return TRUE;
    }
    switch (message) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == IDM_ABOUTBOX) {
            CAboutDlg about;
            about.DoModal();
            *result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_CONTEXTMENU:
        ShowContextMenu(lParam);
        *result = 0;
        return TRUE;
    case WM_QUERYDRAGICON:
        *result = reinterpret_cast<LRESULT>(m_icon);
        return TRUE;
    default:
        return FALSE;
    }
}

std::uint32_t CFennickDlg::OnCopyData(const COPYDATASTRUCT& data)
{
    switch (data.dwData) {
    case kAttach:
        m_engine->Attach();
        if (m_hideWindow) {
            ShowWindow(SW_HIDE);
        }
        break;
    case kOrder:
        // Taken by value and checked there: a block of any other size is dropped with a line.
        return m_engine->ReceiveOrder(data.lpData, data.lpData != nullptr ? data.cbData : 0);
    case kStart:
        m_engine->Start();
        break;
    case kDetach:
        m_engine->Detach();
        break;
    default:
        break;
    }
    return 0;
}

void CFennickDlg::OnTimer(UINT_PTR id)
{
    ScrollStatusToEnd();
    if (id == kReadyEventTimer) {
        CreateReadyEvent();
    } else if (id == kExitTimer) {
        TryExit();
        return;
    } else if (m_engine != nullptr) {
        m_engine->OnTimer(static_cast<unsigned>(id));
    }
    Refresh();
}

void CFennickDlg::OnSize(UINT type, int cx, int cy)
{
    Default();
    if (type == SIZE_MINIMIZED) {
        ShowWindow(SW_HIDE);  // reachable again through the tray icon
    }
}

BOOL CFennickDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_STATUS_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        ShowSelectedStatusLine();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CFennickDlg::OnButtonClicked(UINT id)
{
    switch (id) {
    case IDC_CONNECT:
        m_engine->Start();
        return TRUE;
    case IDC_DISCONNECT:
        m_engine->DisconnectTWS();
        return TRUE;
    case ID_ACTIVATE_WINDOW:
        Restore();
        return TRUE;
    case ID_SEND_LOG:
        SendLogToSupport();
        return TRUE;
    default:
        return FALSE;
    }
}

void CFennickDlg::OnTrayMessage(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(lParam) == WM_LBUTTONDBLCLK) {
        Restore();
    }
    m_tray.OnTrayNotification(wParam, lParam);
}

void CFennickDlg::Restore()
{
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hWnd);
}

void CFennickDlg::ShowContextMenu(LPARAM position)
{
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    if (point.x == -1 && point.y == -1) {
        point = POINT{5, 5};
        ::ClientToScreen(m_hWnd, &point);
    }
    HMENU menu = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_CONTEXT_MENU));
    if (menu == nullptr) {
        return;
    }
    HWND owner = m_hWnd;
    while ((::GetWindowLongA(owner, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(owner) != nullptr) {
        owner = ::GetParent(owner);
    }
    ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, owner, nullptr);
    ::DestroyMenu(menu);
}

void CFennickDlg::ShowSelectedStatusLine()
{
    const int selected = m_statusList.GetCurSel();
    if (selected != LB_ERR) {
        AfxMessageBox(m_statusList.GetText(selected), afx::kMbOk);
    }
}

// ---------------------------------------------------------------------------------------------
// What the engine reports

void CFennickDlg::AddStatusLine(const std::string& line)
{
    if (m_statusList.m_hWnd == nullptr) {
        return;
    }
    while (m_statusList.GetCount() >= kMaxStatusLines) {
        m_statusList.DeleteString(0);
    }
    m_statusList.AddString(line);
    ScrollStatusToEnd();
}

void CFennickDlg::Trace(const char* className, const char* functionName, const std::string& text)
{
    LogTrace(className, functionName, text.c_str());
}

void CFennickDlg::SetTrayTip(const std::string& text) { m_tray.SetTooltipText(text); }

void CFennickDlg::Refresh()
{
    if (m_grid.m_hWnd != nullptr) {
        m_grid.Refresh();
    }
}

bool CFennickDlg::PumpMessages() { return m_pump.Pump(); }

CBoundedMessagePump::Step CFennickDlg::DispatchOne()
{
    MSG message;
    if (!::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        return CBoundedMessagePump::Step::kEmpty;
    }
    if (message.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(message.wParam));
        return CBoundedMessagePump::Step::kQuit;
    }
    if (!::IsDialogMessageA(m_hWnd, &message)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return CBoundedMessagePump::Step::kDispatched;
}

void CFennickDlg::ScrollStatusToEnd()
{
    const int count = m_statusList.m_hWnd != nullptr ? m_statusList.GetCount() : 0;
    if (count > 0) {
        m_statusList.SetTopIndex(count - 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Exit and the log mail

void CFennickDlg::OnOK() { AskExit(); }

void CFennickDlg::OnCancel() { AskExit(); }

void CFennickDlg::AskExit()
{
    if (m_exitRequested) {
        return;
    }
    const int answer = AfxMessageBox("Do you want to exit from Fennick?",
                                     afx::kMbOkCancel | afx::kMbIconQuestion | MB_DEFBUTTON2);
    if (answer != afx::kIdOk) {
        return;
    }
    m_exitRequested = true;
    TryExit();
}

// The export of what is finished comes before the end. While a merge or an export runs (they
// let messages through) the engine refuses, and the exit waits for them on a timer.
void CFennickDlg::TryExit()
{
    if (m_engine != nullptr && !m_engine->FinishExport()) {
        SetTimer(kExitTimer, kExitRetryMs);
        return;
    }
    KillTimer(kExitTimer);
    EndDialog(IDOK);
}

void CFennickDlg::SendLogToSupport()
{
    Restore();  // the mail program's window belongs in front of ours
    const std::string path = CStatusLogFile::MakePath(GetInstallPath(), m_clock.LocalNow(), m_settings.m_dateTimeFormat);
    std::vector<std::string> lines;
    for (int i = 0; i < m_statusList.GetCount(); ++i) {
        lines.push_back(m_statusList.GetText(i));
    }
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << CStatusLogFile::MakeContents(lines);
        if (!file.good()) {
            AddStatusLine("The status log cannot be written to " + path);
            return;
        }
    }
    unsigned long mapiError = 0;
    const CMapiMail::Result result =
        CMapiMail::SendMailWithAttachment(m_supportAddress, "Quoriant RT Fennick Status log", "Fennick Status log", path,
                                          mapiError);
    constexpr unsigned long kUserAbort = 1;
    if (result == CMapiMail::Result::kNoMailProgram) {
        AfxMessageBox("No mail program is set up on this computer, so the status log cannot be mailed.\n"
                      "It is saved as " + path + "; please send it to " + m_supportAddress + ".",
                      afx::kMbOk | afx::kMbIconInformation);
    } else if (result == CMapiMail::Result::kFailed && mapiError != kUserAbort) {
        AfxMessageBox("The mail program could not send the status log (MAPI error " + std::to_string(mapiError) +
                          ").\nIt is saved as " + path + "; please send it to " + m_supportAddress + ".",
                      afx::kMbOk | afx::kMbIconWarning);
    }
}

void CFennickDlg::OnDestroy()
{
    KillTimer(kReadyEventTimer);
    KillTimer(kExitTimer);
    m_tray.RemoveIcon();
    m_gridWheel.Stop();
    CDialog::OnDestroy();
}

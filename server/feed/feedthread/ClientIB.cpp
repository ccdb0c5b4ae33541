#include "server/feed/feedthread/ClientIB.h"

#include "framework/afx/MessageBox.h"
#include "framework/afx/Mutex.h"
#include "framework/tws/Contract.h"
#include "framework/tws/EClientSocket.h"
#include "server/feed/channels/ChannelNames.h"
#include "server/feed/feedthread/FeedStatusText.h"
#include "server/feed/logging/LogTrace.h"
#include "server/feed/timezones/RegistryTimeZoneSource.h"
#include "server/feed/feedthread/Win32TwsDialogDesktop.h"

#include <process.h>

#include <fstream>

const char CClientIB::kReadyText[] = "Datafeed ready";
const char CClientIB::kRefusalText[] =
    "Couldn't connect to TWS.  Check that TWS is running and \"Enable ActiveX and Socket Clients\" is enabled "
    "on the \"Settings\" menu.";
const char CClientIB::kClosedByTwsText[] = "Connection closed by TWS.";
const char CClientIB::kTerminatedText[] = "Connection is terminated";

namespace {

const char kClassName[] = "CClientIB";

UINT MainToFeedMessage()
{
    static const UINT message = CWinThread::RegisterThreadMessage("MAINTOFEEDMESSAGE");
    return message;
}

Contract MakeContract(const CRuvRealTimeRequest& request)
{
    Contract contract;
    contract.conId = static_cast<long>(request.m_contractId);
    contract.symbol = request.m_symbol;
    contract.secType = request.m_secType;
    contract.expiry = request.m_expiry;
    contract.strike = request.m_strike;
    contract.right = request.m_right;
    contract.multiplier = request.m_multiplier;
    contract.exchange = request.m_exchange;
    contract.primaryExchange = request.m_primaryExchange;
    contract.currency = request.m_currency;
    contract.localSymbol = request.m_localSymbol;
    contract.includeExpired = request.m_includeExpired != 0;
    contract.secIdType = request.m_secIdType;
    contract.secId = request.m_secId;
    return contract;
}

// The confirm thread owns its share of the state; the feed thread may end before it.
unsigned __stdcall ConfirmThread(void* parameter)
{
    std::unique_ptr<std::shared_ptr<CTwsDialogConfirmer::State>> state(
        static_cast<std::shared_ptr<CTwsDialogConfirmer::State>*>(parameter));
    CWin32TwsDialogDesktop desktop;
    CTwsDialogConfirmer::Run(**state, desktop);
    return 0;
}

}  // namespace

CClientIB::CClientIB()
    : m_confirm(std::make_shared<CTwsDialogConfirmer::State>()),
      m_timeZones(*std::make_unique<CRegistryTimeZoneSource>()),
      m_mainToFeedMessage(MainToFeedMessage()),
      m_desk(*this)
{
    m_desk.SetRejectSingleSize(m_options.m_rejectSingleSize != 0);
    m_desk.SetTraceDetails(m_options.m_ruvSysTrace != 0 && m_options.m_sysLogLevel != 0);
}

CClientIB::~CClientIB()
{
    m_confirm->stop = true;
}

BOOL CClientIB::InitInstance()
{
    m_shuttingDown = false;
    return Initialize();
}

int CClientIB::ExitInstance()
{
    m_confirm->stop = true;
    // Closed quietly: no callback reaches an object on its way out.
    m_client.reset();
    return CWinThread::ExitInstance();
}

BOOL CClientIB::Initialize()
{
    m_initialized = true;
    m_feedToMainMessage = ::RegisterWindowMessageA("FEEDTOMAINMESSAGE");
    SetTimer(kPumpTimerMs, &CClientIB::FeedTimerProc);
    if (!OpenChannels()) {
        return FALSE;
    }
    TraceApiVersion();
    m_client = std::make_unique<EClientSocket>(this);
    return TRUE;
}

BOOL CClientIB::OpenChannels()
{
    return m_dailyChannel.CreateArray(channel_names::kDailyVendorToMain, FALSE) &&
           m_vendorChannel.CreateArray(channel_names::kRealTimeVendorToMain, FALSE) &&
           m_tickChannel.CreateArray(channel_names::kTickVendorToMain, FALSE) &&
           m_commandChannel.CreateArray(channel_names::kMainToFeed, FALSE);
}

// Only traced: the version of the TWS API installation, when TWS's setup recorded one.
void CClientIB::TraceApiVersion()
{
    if (m_options.m_socketConnection != 0) {
        return;
    }
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Trader Workstation", 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    char path[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH;
    DWORD type = 0;
    const LONG result =
        ::RegQueryValueExA(key, "APIpath", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
    ::RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) {
        return;
    }
    std::string folder(path, strnlen(path, sizeof path));
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    std::ifstream file(folder + "API_VersionNum.txt");
    std::string line;
    if (!std::getline(file, line)) {
        return;
    }
    const std::string tag = "API_Version=";
    const std::size_t at = line.find(tag);
    if (at != std::string::npos && IsTracing()) {
        LogTrace(kClassName, "Initialize", line.substr(at + tag.size()).c_str());
    }
}

BOOL CClientIB::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kFlushRecordsMessage) {
        m_flushPosted = false;
        FlushRecords();
        return TRUE;
    }
    if (message != m_mainToFeedMessage) {
        return CWinThread::OnThreadMessage(message, wParam, lParam);
    }
    OnMessageFromMain(wParam, lParam);
    return TRUE;
}

void CClientIB::FeedTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    // A thread timer runs on the thread that set it: the feed thread.
    ::PostThreadMessageA(::GetCurrentThreadId(), MainToFeedMessage(), pump, 0);
}

void CClientIB::OnMessageFromMain(WPARAM code, LPARAM lParam)
{
    if (m_shuttingDown) {
        return;
    }
    switch (code) {
    case mainWindow:
        m_mainWindow = reinterpret_cast<HWND>(lParam);
        break;
    case disconnect:
        Disconnect();
        break;
    case exitFeed:
        m_shuttingDown = true;
        m_desk.SetShuttingDown();
        m_batch.Clear();
        ExitFeed();
        break;
    case readCommands: {
        // A local array: a callback that runs inside one of them may read the channel again.
        std::vector<CRuvFeedMessage> commands;
        m_commandChannel.ReadAllRecords(commands);
        for (const CRuvFeedMessage& command : commands) {
            ProcessMainMessage(command);
        }
        break;
    }
    case pump:
        FlushRecords();
        m_desk.PumpQueuedRequests();
        m_desk.PumpDelayedRequest();
        break;
    case restartPumpTimer:
        SetTimer(kPumpTimerMs, &CClientIB::FeedTimerProc);
        break;
    default:
        break;
    }
}

void CClientIB::ProcessMainMessage(const CRuvFeedMessage& message)
{
    if (m_shuttingDown) {
        return;
    }
    switch (message.m_kind) {
    case CRuvFeedMessage::connect: Connect(); break;
    case CRuvFeedMessage::realTime: m_desk.ProcessRealTimeRequest(message); break;
    default: break;  // history requests are not taken on by this thread
    }
}

void CClientIB::Connect()
{
    if (m_desk.IsConnected()) {
        SendStatus(CFeedStatusText::statusText, kReadyText);
        SendStatus(CFeedStatusText::mainStatusText, kReadyText);
        SendStatus(CFeedStatusText::connected);
        return;
    }
    TimeZoneInfo zone;
    if (!m_timeZones.GetTimeZone("Eastern Standard Time", zone) && !m_timeZones.GetTimeZone("Eastern", zone)) {
        AfxMessageBox("Unable to locate data feed's time zone!");
        return;
    }
    SetConnectionFailed(false);
    if (m_options.m_autoLogMess != 0 && !m_confirm->running) {
        StartConfirmThread();
    }
    m_connectOptions.LoadOptions();
    // The API's own default: an empty host is this machine.
    const std::string host = m_connectOptions.m_host.empty() ? "127.0.0.1" : m_connectOptions.m_host;
    m_client->eConnect(host.c_str(), m_connectOptions.m_port, static_cast<int>(m_connectOptions.m_clientId));
    ::Sleep(kConnectSettleMs);
    if (m_shuttingDown) {
        return;
    }
    // A failed connect has reported 502; an attempt that left no connection without saying so
    // is refused all the same, never reported as connected.
    if (!m_connectionFailed && m_client->isConnected()) {
        SendStatus(CFeedStatusText::statusText, kReadyText);
        SendStatus(CFeedStatusText::mainStatusText, kReadyText);
        SendStatus(CFeedStatusText::connected);
        SetConnected(true);
    } else {
        SetConnectionFailed(true);
        SendStatus(CFeedStatusText::statusText, kRefusalText);
    }
}

void CClientIB::Disconnect()
{
    m_desk.CancelAllRequests();
    m_client->eDisconnect();
    if (IsTracing()) {
        LogTrace(kClassName, "OnMessageFromMain", "Disconnected");
    }
    SetConnected(false);
    m_desk.CancelAllRequests();
    SendStatus(CFeedStatusText::statusText, kTerminatedText);
    SendStatus(CFeedStatusText::disconnected);
}

void CClientIB::ExitFeed()
{
    if (m_threadEnded) {
        return;
    }
    CMutex mutex;
    mutex.CreateOrOpen(channel_names::kFeedGroupMutex);
    const bool locked = mutex.Lock(kMutexWaitMs);
    if (!locked) {
        AfxMessageBox("ZIved client. Feed control mutex bloked!");
    }
    SetConnected(false);
    if (locked) {
        mutex.Unlock();
    }
    mutex.Close();
    m_threadEnded = true;
    ::PostQuitMessage(0);
}

void CClientIB::SetConnected(bool connected)
{
    m_desk.SetConnected(connected);
    m_confirm->connected = connected;
}

void CClientIB::SetConnectionFailed(bool failed)
{
    m_connectionFailed = failed;
    m_confirm->connectionFailed = failed;
}

void CClientIB::StartConfirmThread()
{
    m_confirm->autoLogMess = m_options.m_autoLogMess;
    m_confirm->running = true;
    auto* share = new std::shared_ptr<CTwsDialogConfirmer::State>(m_confirm);
    const auto handle = reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &ConfirmThread, share, 0, nullptr));
    if (handle == nullptr) {
        m_confirm->running = false;
        delete share;
        return;
    }
    ::SetThreadPriority(handle, THREAD_PRIORITY_BELOW_NORMAL);
    ::CloseHandle(handle);
}

void CClientIB::tickPrice(TickerId tickerId, TickType field, double price, int)
{
    m_desk.TickPrice(tickerId, field, price);
}

void CClientIB::tickSize(TickerId tickerId, TickType field, int size)
{
    m_desk.TickSize(tickerId, field, size);
}

void CClientIB::error(int id, int errorCode, const std::string& errorString)
{
    if (m_shuttingDown) {
        return;
    }
    if (id != 0 || errorCode != 0) {
        switch (errorCode) {
        case 502:
        case 1300:
            m_desk.CancelAllRequests();
            SetConnected(false);
            if (errorCode == 502) {
                SetConnectionFailed(true);
            }
            m_desk.CancelAllRequests();
            SendStatus(CFeedStatusText::statusText, kRefusalText);
            SendStatus(CFeedStatusText::disconnected);
            break;
        case 1100:
            TraceError(id, errorCode, errorString);
            connectionClosed();
            break;
        case 1101:
        case 1102:
            m_desk.CancelAllRequests();
            SetConnected(false);
            SendStatus(CFeedStatusText::disconnected);
            break;
        default:
            break;
        }
    }
    TraceError(id, errorCode, errorString);
}

void CClientIB::TraceError(int id, int errorCode, const std::string& text)
{
    if (IsTracing()) {
        const std::string line = "ID: " + std::to_string(id) + ";" + "CODE: " + std::to_string(errorCode) + ";" +
                                 "MESSAGE: " + text + ";";
        LogTrace(kClassName, "error", line.c_str());
    }
}

void CClientIB::winError(const std::string& str, int)
{
    if (m_shuttingDown || str.empty()) {
        return;
    }
    SetConnected(false);
    m_desk.CancelAllRequests();
    SendStatus(CFeedStatusText::statusText, str);
}

void CClientIB::connectionClosed()
{
    if (m_shuttingDown) {
        return;
    }
    SetConnected(false);
    m_desk.CancelAllRequests();
    SendStatus(CFeedStatusText::statusText, kClosedByTwsText);
    SendStatus(CFeedStatusText::disconnected);
    if (IsTracing()) {
        LogTrace(kClassName, "connectionClosed", "CONNECTION CLOSED BY TWS.");
    }
}

void CClientIB::SendStatus(unsigned code)
{
    if (m_mainWindow == nullptr) {
        return;
    }
    FlushRecords();
    COPYDATASTRUCT data = {};
    data.dwData = code;
    SendToMain(WM_COPYDATA, reinterpret_cast<WPARAM>(m_mainWindow), reinterpret_cast<LPARAM>(&data));
}

void CClientIB::SendStatus(unsigned code, const std::string& text)
{
    if (m_mainWindow == nullptr) {
        return;
    }
    FlushRecords();
    COPYDATASTRUCT data = {};
    data.dwData = code;
    data.cbData = static_cast<DWORD>(CFeedStatusText::SendLength(text));
    data.lpData = const_cast<char*>(text.data());
    SendToMain(WM_COPYDATA, reinterpret_cast<WPARAM>(m_mainWindow), reinterpret_cast<LPARAM>(&data));
}

void CClientIB::SendToMain(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_mainWindow == nullptr) {
        return;
    }
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(m_mainWindow, message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendTimeoutMs,
                          &result);
}

void CClientIB::ReqMktData(int tickerId, const CRuvRealTimeRequest& request)
{
    m_client->reqMktData(tickerId, MakeContract(request), "", false);
}

void CClientIB::CancelMktData(int tickerId)
{
    m_client->cancelMktData(tickerId);
}

bool CClientIB::WriteVendorData(const CVendorData& record, Announce code)
{
    if (!m_batch.Add(record, code)) {
        if (IsTracing()) {
            LogTrace(kClassName, "WriteVendorData",
                     ("The main window takes no records; dropped so far: " + std::to_string(m_batch.GetDroppedCount()))
                         .c_str());
        }
        return false;
    }
    // Written once the socket notification that decoded it is done: the post lines up behind it.
    if (!m_flushPosted) {
        m_flushPosted = ::PostThreadMessageA(::GetCurrentThreadId(), kFlushRecordsMessage, 0, 0) != FALSE;
        if (!m_flushPosted) {
            FlushRecords();
        }
    }
    return true;
}

std::size_t CClientIB::WriteRecords(const CVendorData* records, std::size_t count)
{
    return static_cast<std::size_t>(m_vendorChannel.WriteRecords(records, count));
}

void CClientIB::AnnounceRecords(unsigned code)
{
    SendToMain(m_feedToMainMessage, code, 0);
}

void CClientIB::FlushRecords()
{
    if (!m_shuttingDown && !m_batch.IsEmpty()) {
        m_batch.Flush();
        ::Sleep(0);
    }
}

void CClientIB::Pause(unsigned milliseconds)
{
    ::Sleep(milliseconds);
}

void CClientIB::YieldSlice()
{
    // Within a read that gathered records the slice is given up once, after their batch went
    // out: one yield per tick cost as much as the rest of the road.
    if (!m_flushPosted) {
        ::Sleep(0);
    }
}

void CClientIB::Trace(const char* function, const std::string& text)
{
    LogTrace(kClassName, function, text.c_str());
}

#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerSocketThread.h"

#include "framework/afx/SocketInit.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureDataSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/HeldChannelRecords.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/KeepAliveRecord.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ProcessWindow.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/feed/channels/ChannelNames.h"
#include "server/feed/logging/LogTrace.h"
#include "server/feed/timezones/RegistryTimeZoneSource.h"

namespace {

constexpr DWORD kRetryMs = 500;
constexpr DWORD kCloseWaitMs = 5000;
const char kQuoriant[] = "Quoriant";
const char kChannelSuffix[] = "DWORDEXTENDED";

// The system's name of the machine's current zone, in the ANSI code page.
std::string MachineZoneKeyName()
{
    DYNAMIC_TIME_ZONE_INFORMATION zone = {};
    if (::GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
        return {};
    }
    char name[sizeof zone.TimeZoneKeyName] = {};
    const int length = ::WideCharToMultiByte(CP_ACP, 0, zone.TimeZoneKeyName, -1, name, sizeof name, nullptr, nullptr);
    return length > 0 ? std::string(name) : std::string();
}

}  // namespace

CServerSocketThread::CServerSocketThread() : CServerSocketThread(CRegistryTimeZoneSource()) {}

CServerSocketThread::CServerSocketThread(CTimeZoneSource&& zones)
    : m_timeZones(zones),
      m_mainToServerMessage(RegisterThreadMessage(server_messages::kMainToServer)),
      m_clientToThreadMessage(RegisterThreadMessage(server_messages::kClientToThread))
{
    ::InitializeCriticalSection(&m_criticalSection);
    m_zoneFound = m_timeZones.GetTimeZone(MachineZoneKeyName(), m_machineZone);
    m_statusFrame = CRealTimeStatusFrame::Build();
}

CServerSocketThread::~CServerSocketThread()
{
    m_quoteReader.CloseArray();
    m_tickReader.CloseArray();
    m_dailyReader.CloseArray();
    ::DeleteCriticalSection(&m_criticalSection);
}

BOOL CServerSocketThread::InitInstance()
{
    m_serverSocket.m_ownerThreadId = ::GetCurrentThreadId();
    m_serverSocket.m_historyThread = this;
    return CWinThread::InitInstance();
}

int CServerSocketThread::ExitInstance()
{
    return CWinThread::ExitInstance();
}

BOOL CServerSocketThread::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == m_mainToServerMessage) {
        OnMessageFromMain(wParam, lParam);
        m_serverSocket.FlushClients();
        return TRUE;
    }
    if (message == m_clientToThreadMessage) {
        OnClientSocketMessage(wParam, lParam);
        m_serverSocket.FlushClients();
        return TRUE;
    }
    return CWinThread::OnThreadMessage(message, wParam, lParam);
}

BOOL CServerSocketThread::Initialise(const std::string& baseName)
{
    m_mutex.CreateOrOpen(channel_names::kGroupMutex);
    if (!AfxSocketInit()) {
        m_errorLog.Append("Server init failed!");
        LogTrace(kQuoriant, "Initialise", "Server init failed!");
        return 0;
    }
    const std::string channel = baseName + kChannelSuffix;
    if (!m_quoteReader.CreateArray(channel, FALSE)) {
        m_errorLog.Append("Memory operation error! Unable to connect to RT DWORDEXTENDED data array.");
        return 0;
    }
    if (!m_tickReader.CreateArray(channel, FALSE)) {
        m_errorLog.Append("Memory operation error! Unable to connect to TICK DWORDEXTENDED data array.");
        return 0;
    }
    if (!m_dailyReader.CreateArray(channel, FALSE)) {
        m_errorLog.Append("Memory operation error! Unable to connect to DAILY DWORDEXTENDED data array.");
        return 0;
    }
    m_quoteReader.RecordLog().Set(channel_names::kServerReaderLog, false);
    m_tickReader.RecordLog().Set(channel_names::kServerReaderLog, false);
    m_dailyReader.RecordLog().Set(channel_names::kServerReaderLog, false);
    return 1;
}

void CServerSocketThread::ParseClientData(const std::uint8_t*, int, SOCKET) {}

void CServerSocketThread::GlueData(const std::uint8_t*, int, SOCKET) {}

void CServerSocketThread::ProcessCmpTickServerDataSv(CTickServerData&) {}
void CServerSocketThread::SendTickServerNoData(CTickServerData&) {}
void CServerSocketThread::ProcessCmpHistServerData(CHistServerData&) {}
void CServerSocketThread::SendHistServerNoData(CHistServerData&) {}

BOOL CServerSocketThread::CreateServers(UINT port, UINT extraPort)
{
    if (!CreateServer(port)) {
        return 0;
    }
    m_serverSocket.CreateExtraListener(extraPort);
    return 1;
}

BOOL CServerSocketThread::CreateServer(UINT port)
{
    m_port = port;
    if (m_serverSocket.CreateListener(port)) {
        return 1;
    }
    ::Sleep(kRetryMs);
    if (m_serverSocket.CreateListener(port)) {
        return 1;
    }
    // Another copy of the program holds the port; it says so itself.
    const HANDLE otherCopy = ::OpenEventA(EVENT_ALL_ACCESS, FALSE, "TALU__EVENT");
    if (otherCopy != nullptr) {
        ::CloseHandle(otherCopy);
        return 1;
    }
    LogTrace(kQuoriant, "CreateServer", "Unable to create. ");
    return 1;
}

void CServerSocketThread::BuildMessageStat()
{
    m_statusFrame = CRealTimeStatusFrame::Build();
}

BOOL CServerSocketThread::OpenPorts()
{
    return 1;
}

void CServerSocketThread::StampFrameTime(std::uint8_t* frame)
{
    CRealTimeFrame::StampTime(frame, ruv_realtime::kStatusFrameSize, CRealTimeFrame::CurrentTime());
}

void CServerSocketThread::SendKeepAlive()
{
    const CKeepAliveRecord::Bytes record = CKeepAliveRecord::Build();
    m_serverSocket.SendRawToAllClients(record.data(), static_cast<int>(record.size()));
}

void CServerSocketThread::OnMessageFromMain(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case server_messages::kStatusFrame:
        StampFrameTime(m_statusFrame.data());
        m_serverSocket.SendToAllClients(m_statusFrame.data(), static_cast<int>(m_statusFrame.size()), TRUE);
        break;
    case server_messages::kKeepAlive:
    case server_messages::kKeepAliveDaily: SendKeepAlive(); break;
    case server_messages::kEndNow: ::PostQuitMessage(0); break;
    case server_messages::kMainWindow: {
        const HWND window = reinterpret_cast<HWND>(lParam);
        if (IsWindowOfThisProcess(window)) {
            m_mainWindow = window;
        }
        break;
    }
    case server_messages::kQuoteRecords:
        // Nothing of the quotes is served here; the channel is only kept from filling up.
        DrainResults(m_quoteReader, [](CTradeDataRecordDword&) {});
        break;
    case server_messages::kTickResults: ReadTickResults(); break;
    case server_messages::kDailyResults: ReadDailyResults(); break;
    case server_messages::kCloseAndEnd:
        CloseServer();
        ::PostQuitMessage(0);
        break;
    default: break;
    }
}

void CServerSocketThread::ReadTickResults()
{
    if (IsTracingDetails()) {
        LogTrace(kQuoriant, "CServerSocketThread::OnMessageFromMain",
                 "Received message from main thread. Intraday data notification.");
    }
    DrainResults(m_tickReader, [this](CTickServerData& data) {
        if (data.m_noData != 0) {
            SendTickServerNoData(data);
            return;
        }
        if (IsTracingDetails()) {
            LogTrace(kQuoriant, "CServerSocketThread::OnMessageFromMain", "Prepare to process data");
        }
        ProcessCmpTickServerDataSv(data);
        if (IsTracingDetails()) {
            LogTrace(kQuoriant, "CServerSocketThread::OnMessageFromMain", "The data processed");
        }
    });
}

void CServerSocketThread::ReadDailyResults()
{
    DrainResults(m_dailyReader, [this](CHistServerData& data) {
        if (data.m_noData != 0) {
            SendHistServerNoData(data);
        } else {
            ProcessCmpHistServerData(data);
        }
    });
}

void CServerSocketThread::OnClientSocketMessage(WPARAM wParam, LPARAM lParam)
{
    m_serverSocket.OnClientMessage(wParam, static_cast<SOCKET>(lParam),
                                   [this](const std::uint8_t* data, int length, SOCKET handle) {
                                       GlueData(data, length, handle);
                                   });
}

void CServerSocketThread::CloseServer()
{
    CMutexLock lock(m_mutex, kCloseWaitMs);
    if (!lock.IsLocked()) {
        LogTrace(kQuoriant, "CloseServer", "Server thread. Feed control mutex bloked!");
    }
    m_quoteReader.CloseArray();
    m_tickReader.CloseArray();
    m_dailyReader.CloseArray();
    m_serverSocket.CloseAllClients();
    m_serverSocket.Close();
}

void CServerSocketThread::SendCopyData(HWND window, COPYDATASTRUCT& data)
{
    if (IsTracing()) {
        LogTrace("CServerSocketThread", "SendCopyData", "Preparing to send CopyData");
    }
    if (window != nullptr) {
        ::SendMessageA(window, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&data));
    }
    if (IsTracing()) {
        LogTrace("CServerSocketThread", "SendCopyData", "CopyData has been sent");
    }
}

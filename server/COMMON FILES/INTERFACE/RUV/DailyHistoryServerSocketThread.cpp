#include "server/COMMON FILES/INTERFACE/RUV/DailyHistoryServerSocketThread.h"

#include "server/COMMON FILES/INTERFACE/RUV/ServerThreadMessages.h"
#include "server/feed/ChannelNames.h"
#include "server/feed/LogTrace.h"

#include <atomic>

namespace {

const char kBaseName[] = "DAILYMAINTOCLIENT";

// Read by the timer procedure, which runs without an object.
std::atomic<DWORD> g_dailyThreadId{0};
const UINT g_mainToServerMessage = CWinThread::RegisterThreadMessage(server_messages::kMainToServer);

}  // namespace

CDailyHistoryServerSocketThread::CDailyHistoryServerSocketThread(UINT port, UINT keepAliveMs)
    : m_portArg(port),
      m_keepAliveMs(keepAliveMs),
      m_historyClients(*this, m_serverSocket,
                       HistoryTraceSwitches::FromOptions(m_options.m_ruvSysTrace, m_options.m_sysLogLevel),
                       IsMachineZoneFound() ? &m_machineZone : nullptr)
{
}

CDailyHistoryServerSocketThread::~CDailyHistoryServerSocketThread() = default;

BOOL CDailyHistoryServerSocketThread::InitInstance()
{
    m_mutex.CreateOrOpen(channel_names::kGroupMutex);
    CMutexLock lock(m_mutex, kStartWaitMs);
    if (!lock.IsLocked()) {
        LogTrace("Quoriant", "InitInstance", "DAILYMAINTOCLIENT. Feed control mutex bloked!");
    }
    if (!Initialise(kBaseName) || !OpenPorts()) {
        return FALSE;
    }
    BuildMessageStat();
    m_timerId = SetTimer(m_keepAliveMs, &CDailyHistoryServerSocketThread::OnKeepAliveTimer);
    const BOOL started = CServerSocketThread::InitInstance();
    g_dailyThreadId = ::GetCurrentThreadId();
    return started;
}

void CALLBACK CDailyHistoryServerSocketThread::OnKeepAliveTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ::PostThreadMessageA(g_dailyThreadId, g_mainToServerMessage, server_messages::kKeepAliveDaily, 0);
}

BOOL CDailyHistoryServerSocketThread::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CServerSocketThread::OnThreadMessage(message, wParam, lParam);
    if (message == m_clientToThreadMessage && wParam == server_messages::kClientClosed) {
        // The socket is gone from the list; what the protocol kept for it goes too.
        m_historyClients.Forget(static_cast<SOCKET>(lParam));
    } else if (message == m_mainToServerMessage && wParam == server_messages::kCloseAndEnd) {
        m_historyClients.ForgetAll();
    }
    return handled;
}

BOOL CDailyHistoryServerSocketThread::OpenPorts()
{
    return CreateServer(m_portArg);
}

void CDailyHistoryServerSocketThread::ParseClientData(const std::uint8_t* data, int length, SOCKET socket)
{
    LogToViewer("Hist Server");
    m_historyClients.GlueData(data, length, socket);
}

void CDailyHistoryServerSocketThread::GlueData(const std::uint8_t* data, int length, SOCKET socket)
{
    ParseClientData(data, length, socket);
}

void CDailyHistoryServerSocketThread::ProcessCmpTickServerDataSv(CTickServerData& data)
{
    m_historyClients.ProcessCmpTickServerDataSv(data);
}

void CDailyHistoryServerSocketThread::SendTickServerNoData(CTickServerData& data)
{
    m_historyClients.SendTickServerNoData(data);
}

void CDailyHistoryServerSocketThread::ProcessCmpHistServerData(CHistServerData& data)
{
    m_historyClients.ProcessCmpHistServerData(data);
}

void CDailyHistoryServerSocketThread::SendHistServerNoData(CHistServerData& data)
{
    m_historyClients.SendHistServerNoData(data);
}

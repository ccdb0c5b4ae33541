#include "server/COMMON FILES/INTERFACE/RUV/TickHistoryServerSocketThread.h"

#include "server/COMMON FILES/INTERFACE/RUV/ListenSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/ServerThreadMessages.h"
#include "server/feed/ChannelNames.h"
#include "server/feed/LogTrace.h"

#include <atomic>

namespace {

const char kBaseName[] = "TICKMAINTOCLIENT";

// Read by the timer procedure, which runs without an object.
std::atomic<DWORD> g_tickThreadId{0};
const UINT g_mainToServerMessage = CWinThread::RegisterThreadMessage(server_messages::kMainToServer);

}  // namespace

CTickHistoryServerSocketThread::CTickHistoryServerSocketThread(UINT port, UINT extraPort, UINT keepAliveMs)
    : m_portArg(port),
      m_extraPortArg(extraPort),
      m_keepAliveMs(keepAliveMs),
      m_historyClients(*this, m_serverSocket,
                       HistoryTraceSwitches::FromOptions(m_options.m_ruvSysTrace, m_options.m_sysLogLevel),
                       IsMachineZoneFound() ? &m_machineZone : nullptr)
{
}

CTickHistoryServerSocketThread::~CTickHistoryServerSocketThread() = default;

BOOL CTickHistoryServerSocketThread::InitInstance()
{
    m_mutex.CreateOrOpen(channel_names::kGroupMutex);
    CMutexLock lock(m_mutex, kStartWaitMs);
    if (!lock.IsLocked()) {
        LogTrace("Quoriant", "InitInstance", "TICKMAINTOCLIENT. Feed control mutex bloked!");
    }
    if (!Initialise(kBaseName) || !OpenPorts()) {
        return FALSE;
    }
    BuildMessageStat();
    m_timerId = SetTimer(m_keepAliveMs, &CTickHistoryServerSocketThread::OnKeepAliveTimer);
    const BOOL started = CServerSocketThread::InitInstance();
    g_tickThreadId = ::GetCurrentThreadId();
    return started;
}

void CALLBACK CTickHistoryServerSocketThread::OnKeepAliveTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ::PostThreadMessageA(g_tickThreadId, g_mainToServerMessage, server_messages::kKeepAlive, 0);
}

BOOL CTickHistoryServerSocketThread::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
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

BOOL CTickHistoryServerSocketThread::OpenPorts()
{
    return CreateServers(m_portArg, m_extraPortArg);
}

void CTickHistoryServerSocketThread::ParseClientData(const std::uint8_t* data, int length, SOCKET socket)
{
    LogToViewer("Tick server");
    m_historyClients.GlueData(data, length, socket);
}

void CTickHistoryServerSocketThread::GlueData(const std::uint8_t* data, int length, SOCKET socket)
{
    ParseClientData(data, length, socket);
}

void CTickHistoryServerSocketThread::ProcessCmpTickServerDataSv(CTickServerData& data)
{
    m_historyClients.ProcessCmpTickServerDataSv(data);
}

void CTickHistoryServerSocketThread::SendTickServerNoData(CTickServerData& data)
{
    m_historyClients.SendTickServerNoData(data);
}

void CTickHistoryServerSocketThread::ProcessCmpHistServerData(CHistServerData& data)
{
    m_historyClients.ProcessCmpHistServerData(data);
}

void CTickHistoryServerSocketThread::SendHistServerNoData(CHistServerData& data)
{
    m_historyClients.SendHistServerNoData(data);
}

UINT CTickHistoryServerSocketThread::GetExtraListenPort()
{
    std::string address;
    UINT port = 0;
    CListenSocket* listener = m_serverSocket.m_extraListener;
    return listener != nullptr && listener->m_hSocket != INVALID_SOCKET && listener->GetSockName(address, port) ? port
                                                                                                                : 0;
}

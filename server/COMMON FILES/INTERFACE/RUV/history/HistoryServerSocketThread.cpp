#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryServerSocketThread.h"

#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/feed/channels/ChannelNames.h"
#include "server/feed/logging/LogTrace.h"

#include <string>

CHistoryServerSocketThread::CHistoryServerSocketThread(const char* baseName, const char* readLine,
                                                       std::uintptr_t keepAliveCode, UINT keepAliveMs)
    : m_baseName(baseName),
      m_readLine(readLine),
      m_keepAliveCode(keepAliveCode),
      m_keepAliveMs(keepAliveMs),
      m_historyClients(*this, m_serverSocket,
                       HistoryTraceSwitches::FromOptions(m_options.m_ruvSysTrace, m_options.m_sysLogLevel),
                       IsMachineZoneFound() ? &m_machineZone : nullptr)
{
}

CHistoryServerSocketThread::~CHistoryServerSocketThread() = default;

BOOL CHistoryServerSocketThread::InitInstance()
{
    m_mutex.CreateOrOpen(channel_names::kGroupMutex);
    CMutexLock lock(m_mutex, kStartWaitMs);
    if (!lock.IsLocked()) {
        LogTrace("Quoriant", "InitInstance", (std::string(m_baseName) + ". Feed control mutex bloked!").c_str());
    }
    if (!Initialise(m_baseName) || !OpenPorts()) {
        return FALSE;
    }
    BuildMessageStat();
    // Without a timer procedure the timer arrives here as WM_TIMER, on this thread.
    m_timerId = SetTimer(m_keepAliveMs);
    return CServerSocketThread::InitInstance();
}

BOOL CHistoryServerSocketThread::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && m_timerId != 0 && wParam == m_timerId) {
        ::PostThreadMessageA(::GetCurrentThreadId(), m_mainToServerMessage, m_keepAliveCode, 0);
        return TRUE;
    }
    const BOOL handled = CServerSocketThread::OnThreadMessage(message, wParam, lParam);
    if (message == m_clientToThreadMessage && wParam == server_messages::kClientClosed) {
        // The socket is gone from the list; what the protocol kept for it goes too.
        m_historyClients.Forget(static_cast<SOCKET>(lParam));
    } else if (message == m_mainToServerMessage && wParam == server_messages::kCloseAndEnd) {
        m_historyClients.ForgetAll();
    }
    return handled;
}

void CHistoryServerSocketThread::ParseClientData(const std::uint8_t* data, int length, SOCKET socket)
{
    LogToViewer(m_readLine);
    m_historyClients.GlueData(data, length, socket);
}

void CHistoryServerSocketThread::GlueData(const std::uint8_t* data, int length, SOCKET socket)
{
    ParseClientData(data, length, socket);
}

void CHistoryServerSocketThread::ProcessCmpTickServerDataSv(CTickServerData& data)
{
    m_historyClients.ProcessCmpTickServerDataSv(data);
}

void CHistoryServerSocketThread::SendTickServerNoData(CTickServerData& data)
{
    m_historyClients.SendTickServerNoData(data);
}

void CHistoryServerSocketThread::ProcessCmpHistServerData(CHistServerData& data)
{
    m_historyClients.ProcessCmpHistServerData(data);
}

void CHistoryServerSocketThread::SendHistServerNoData(CHistServerData& data)
{
    m_historyClients.SendHistServerNoData(data);
}

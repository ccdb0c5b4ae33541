#include "server/COMMON FILES/INTERFACE/RUV/history/TickHistoryServerSocketThread.h"

#include "server/COMMON FILES/INTERFACE/RUV/sockets/ListenSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"

#include <string>

CTickHistoryServerSocketThread::CTickHistoryServerSocketThread(UINT port, UINT extraPort, UINT keepAliveMs)
    : CHistoryServerSocketThread("TICKMAINTOCLIENT", "Tick server", server_messages::kKeepAlive, keepAliveMs),
      m_portArg(port),
      m_extraPortArg(extraPort)
{
}

BOOL CTickHistoryServerSocketThread::OpenPorts()
{
    return CreateServers(m_portArg, m_extraPortArg);
}

UINT CTickHistoryServerSocketThread::GetExtraListenPort()
{
    std::string address;
    UINT port = 0;
    CListenSocket* listener = m_serverSocket.m_extraListener;
    return listener != nullptr && listener->m_hSocket != INVALID_SOCKET && listener->GetSockName(address, port) ? port
                                                                                                                : 0;
}

#include "server/COMMON FILES/INTERFACE/RUV/history/DailyHistoryServerSocketThread.h"

#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"

CDailyHistoryServerSocketThread::CDailyHistoryServerSocketThread(UINT port, UINT keepAliveMs)
    : CHistoryServerSocketThread("DAILYMAINTOCLIENT", "Hist Server", server_messages::kKeepAliveDaily, keepAliveMs),
      m_portArg(port)
{
}

BOOL CDailyHistoryServerSocketThread::OpenPorts()
{
    return CreateServer(m_portArg);
}

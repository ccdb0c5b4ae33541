#include "server/COMMON FILES/INTERFACE/RUV/sockets/ListenSocket.h"

#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureServerSocket.h"

void CListenSocket::OnAccept(int errorCode)
{
    m_server->AcceptClient(*this, "CListenSocket", "Connected to additional port %d from %s (%d), local address %s");
    CAsyncSocket::OnAccept(errorCode);
}

void CListenSocket::OnConnect(int errorCode)
{
    m_server->OnConnect(errorCode);
    CAsyncSocket::OnConnect(errorCode);
}

void CListenSocket::OnClose(int errorCode)
{
    m_server->OnClose(errorCode);
    CAsyncSocket::OnClose(errorCode);
}

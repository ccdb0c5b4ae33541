#include "framework/tws/TwsSocket.h"

#include "framework/tws/EClientSocket.h"

void CTwsSocket::OnReceive(int errorCode)
{
    m_owner.OnSocketReceive(errorCode);
}

void CTwsSocket::OnSend(int errorCode)
{
    m_owner.OnSocketSend(errorCode);
}

void CTwsSocket::OnClose(int errorCode)
{
    m_owner.OnSocketClose(errorCode);
}

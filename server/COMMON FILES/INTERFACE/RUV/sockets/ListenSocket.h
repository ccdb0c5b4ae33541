#pragma once

#include "framework/afx/AsyncSocket.h"

class CDodureServerSocket;

// A second listening port of a server thread; its clients join the owning server socket's list.
class CListenSocket : public CAsyncSocket {
public:
    explicit CListenSocket(CDodureServerSocket* server) : m_server(server) {}

    CDodureServerSocket* m_server;

protected:
    void OnAccept(int errorCode) override;
    void OnConnect(int errorCode) override;
    void OnClose(int errorCode) override;
};

#pragma once

#include "framework/afx/AsyncSocket.h"

class EClientSocket;

// The asynchronous socket of one EClientSocket: forwards its notifications, which arrive on
// the thread that created it, to the client.
class CTwsSocket : public CAsyncSocket {
public:
    explicit CTwsSocket(EClientSocket& owner) : m_owner(owner) {}

protected:
    void OnReceive(int errorCode) override;
    void OnSend(int errorCode) override;
    void OnClose(int errorCode) override;

private:
    EClientSocket& m_owner;
};

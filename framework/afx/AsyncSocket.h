#pragma once

#include <winsock2.h>

#include <string>

class CSocketWindow;

// A non-blocking IPv4 socket whose notifications arrive on the thread that created (or
// accepted) it, through that thread's message loop. The thread must run a message loop
// (GetMessage/DispatchMessage, as CWinThread::Run does); a socket is used from its own thread.
class CAsyncSocket {
public:
    static constexpr long kAllEvents = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

    CAsyncSocket();
    virtual ~CAsyncSocket();  // closes the socket
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // Creates and binds a socket (port 0 = any; address nullptr = INADDR_ANY, give "127.0.0.1"
    // for listeners) and selects `events` for notification. FALSE on failure (GetLastError tells
    // why), also when this object holds a socket already.
    BOOL Create(UINT port = 0, int type = SOCK_STREAM, long events = kAllEvents, const char* address = nullptr);
    // Non-blocking: FALSE with WSAEWOULDBLOCK means pending, and OnConnect(error) follows.
    // `hostAddress` is a dotted address or a host name.
    BOOL Connect(const char* hostAddress, UINT port);
    BOOL Listen(int backlog = 5);
    // Takes a waiting connection into `connected`, which must hold no socket; it is selected for
    // all events and notified on the calling thread.
    BOOL Accept(CAsyncSocket& connected);
    virtual int Send(const void* buffer, int length, int flags = 0);  // SOCKET_ERROR on failure
    virtual int Receive(void* buffer, int length, int flags = 0);     // 0 = closed by peer
    BOOL AsyncSelect(long events);
    void Close();
    BOOL GetPeerName(std::string& address, UINT& port);
    BOOL GetSockName(std::string& address, UINT& port);
    static int GetLastError();  // WSAGetLastError()

    SOCKET m_hSocket;  // INVALID_SOCKET when closed

protected:
    virtual void OnReceive(int errorCode);
    virtual void OnSend(int errorCode);
    virtual void OnOutOfBandData(int errorCode);
    virtual void OnAccept(int errorCode);
    virtual void OnConnect(int errorCode);
    virtual void OnClose(int errorCode);

private:
    friend class CSocketWindow;

    BOOL Attach(SOCKET socket, long events);
    void Notify(long event, int errorCode);

    CSocketWindow* m_window;  // the creating thread's window while a socket is held
};

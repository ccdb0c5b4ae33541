#include "framework/afx/AsyncSocket.h"

#include "framework/afx/SocketInit.h"
#include "framework/afx/SocketWindow.h"

#include <ws2tcpip.h>

namespace {

BOOL ResolveIPv4(const char* host, in_addr& address)
{
    if (host == nullptr || *host == '\0') {
        ::WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    if (::inet_pton(AF_INET, host, &address) == 1) {
        return TRUE;
    }
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int error = ::getaddrinfo(host, nullptr, &hints, &found);
    if (error != 0 || found == nullptr) {
        ::WSASetLastError(error != 0 ? error : WSAHOST_NOT_FOUND);
        return FALSE;
    }
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return TRUE;
}

BOOL MakeAddress(const char* host, UINT port, sockaddr_in& address)
{
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(static_cast<u_short>(port));
    if (host == nullptr) {
        address.sin_addr.s_addr = ::htonl(INADDR_ANY);
        return TRUE;
    }
    return ResolveIPv4(host, address.sin_addr);
}

BOOL SplitAddress(const sockaddr_in& address, std::string& text, UINT& port)
{
    char buffer[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &address.sin_addr, buffer, sizeof buffer) == nullptr) {
        return FALSE;
    }
    text = buffer;
    port = ::ntohs(address.sin_port);
    return TRUE;
}

}  // namespace

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET), m_window(nullptr) {}

CAsyncSocket::~CAsyncSocket()
{
    Close();
}

BOOL CAsyncSocket::Create(UINT port, int type, long events, const char* address)
{
    if (m_hSocket != INVALID_SOCKET) {
        ::WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    sockaddr_in local;
    if (!AfxSocketInit() || !MakeAddress(address, port, local)) {
        return FALSE;
    }
    const SOCKET created = ::socket(AF_INET, type, 0);
    if (created == INVALID_SOCKET || !Attach(created, events)) {
        return FALSE;
    }
    if (::bind(m_hSocket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        const int error = ::WSAGetLastError();
        Close();
        ::WSASetLastError(error);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::Attach(SOCKET socket, long events)
{
    CSocketWindow* window = CSocketWindow::ForCurrentThread();
    if (window == nullptr) {
        const DWORD error = ::GetLastError();
        ::closesocket(socket);
        ::WSASetLastError(static_cast<int>(error));
        return FALSE;
    }
    m_hSocket = socket;
    m_window = window;
    if (!window->Add(socket, this, events)) {
        const int error = ::WSAGetLastError();
        Close();
        ::WSASetLastError(error);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::Connect(const char* hostAddress, UINT port)
{
    sockaddr_in remote;
    if (!MakeAddress(hostAddress == nullptr ? "" : hostAddress, port, remote)) {
        return FALSE;
    }
    return ::connect(m_hSocket, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0 ? TRUE : FALSE;
}

BOOL CAsyncSocket::Listen(int backlog)
{
    return ::listen(m_hSocket, backlog) == 0 ? TRUE : FALSE;
}

BOOL CAsyncSocket::Accept(CAsyncSocket& connected)
{
    if (connected.m_hSocket != INVALID_SOCKET) {
        ::WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    const SOCKET accepted = ::accept(m_hSocket, nullptr, nullptr);
    if (accepted == INVALID_SOCKET) {
        return FALSE;
    }
    return connected.Attach(accepted, kAllEvents);
}

int CAsyncSocket::Send(const void* buffer, int length, int flags)
{
    return ::send(m_hSocket, static_cast<const char*>(buffer), length, flags);
}

int CAsyncSocket::Receive(void* buffer, int length, int flags)
{
    return ::recv(m_hSocket, static_cast<char*>(buffer), length, flags);
}

BOOL CAsyncSocket::AsyncSelect(long events)
{
    if (m_window == nullptr) {
        ::WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    return m_window->Select(m_hSocket, events);
}

void CAsyncSocket::Close()
{
    if (m_hSocket == INVALID_SOCKET) {
        return;
    }
    // The window forgets the handle before the system may give it to a new socket.
    if (m_window != nullptr) {
        m_window->Remove(m_hSocket);
        m_window = nullptr;
    }
    ::closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
}

BOOL CAsyncSocket::GetPeerName(std::string& address, UINT& port)
{
    sockaddr_in peer = {};
    int size = sizeof peer;
    if (::getpeername(m_hSocket, reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
        return FALSE;
    }
    return SplitAddress(peer, address, port);
}

BOOL CAsyncSocket::GetSockName(std::string& address, UINT& port)
{
    sockaddr_in local = {};
    int size = sizeof local;
    if (::getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        return FALSE;
    }
    return SplitAddress(local, address, port);
}

int CAsyncSocket::GetLastError()
{
    return ::WSAGetLastError();
}

void CAsyncSocket::Notify(long event, int errorCode)
{
    switch (event) {
    case FD_READ: {
        // A read notification can outlive its data (an earlier Receive took it); report only
        // data or an error, so OnReceive never sees a spurious empty read.
        u_long pending = 0;
        if (errorCode == 0 && ::ioctlsocket(m_hSocket, FIONREAD, &pending) != 0) {
            errorCode = ::WSAGetLastError();
        }
        if (pending != 0 || errorCode != 0) {
            OnReceive(errorCode);
        }
        break;
    }
    case FD_WRITE: OnSend(errorCode); break;
    case FD_OOB: OnOutOfBandData(errorCode); break;
    case FD_ACCEPT: OnAccept(errorCode); break;
    case FD_CONNECT: OnConnect(errorCode); break;
    case FD_CLOSE: OnClose(errorCode); break;
    default: break;
    }
}

void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}

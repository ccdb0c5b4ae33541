#include <winsock2.h>
#include <ws2tcpip.h>

#include "server/feed/helpers/WinsockTraceViewerConnection.h"

namespace {

// Windows retries a refused connection to the local host for about two seconds; waiting in
// non-blocking mode cuts that to the bound.
bool ConnectWithin(SOCKET s, const sockaddr_in& address, long timeoutMs)
{
    u_long nonBlocking = 1;
    if (::ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
        return false;
    }
    if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        ::WSAGetLastError() != WSAEWOULDBLOCK) {
        return false;
    }
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    FD_SET(s, &failed);
    timeval wait{0, timeoutMs * 1000};
    if (::select(0, nullptr, &writable, &failed, &wait) != 1 || !FD_ISSET(s, &writable)) {
        return false;
    }
    u_long blocking = 0;
    return ::ioctlsocket(s, FIONBIO, &blocking) == 0;
}

}  // namespace

CWinsockTraceViewerConnection::CWinsockTraceViewerConnection() : m_socket(INVALID_SOCKET)
{
    WSADATA data;
    m_started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

CWinsockTraceViewerConnection::~CWinsockTraceViewerConnection()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        CloseLocked();
    }
    if (m_started) {
        ::WSACleanup();
    }
}

bool CWinsockTraceViewerConnection::IsConnected()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_socket != INVALID_SOCKET;
}

bool CWinsockTraceViewerConnection::Connect(const std::string& host, std::uint16_t port)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_socket != INVALID_SOCKET) {
        return true;
    }
    if (!m_started) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(port);
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        return false;
    }
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        return false;
    }
    if (!ConnectWithin(s, address, kConnectTimeoutMs)) {
        ::closesocket(s);
        return false;
    }
    const DWORD sendTimeout = kSendTimeoutMs;
    ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&sendTimeout), sizeof sendTimeout);
    m_socket = s;
    return true;
}

bool CWinsockTraceViewerConnection::Send(const std::vector<std::uint8_t>& bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::size_t sent = 0;
    while (m_socket != INVALID_SOCKET && sent < bytes.size()) {
        const int chunk = ::send(static_cast<SOCKET>(m_socket), reinterpret_cast<const char*>(bytes.data() + sent),
                                 static_cast<int>(bytes.size() - sent), 0);
        if (chunk <= 0) {
            CloseLocked();
            return false;
        }
        sent += static_cast<std::size_t>(chunk);
    }
    return m_socket != INVALID_SOCKET;
}

void CWinsockTraceViewerConnection::CloseLocked()
{
    if (m_socket != INVALID_SOCKET) {
        ::closesocket(static_cast<SOCKET>(m_socket));
        m_socket = INVALID_SOCKET;
    }
}

#include "server/feed/logging/tests/TraceTestListener.h"

#include "server/feed/logging/TraceViewerRecord.h"

#include <chrono>

CTraceTestListener::CTraceTestListener()
{
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
}

CTraceTestListener::~CTraceTestListener()
{
    Stop();
    ::WSACleanup();
}

bool CTraceTestListener::Start()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const BOOL reuse = TRUE;  // connections of an earlier listener may linger on the port
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(4228);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, SOMAXCONN) != 0) {
        ::closesocket(m_listener);
        m_listener = INVALID_SOCKET;
        return false;
    }
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CTraceTestListener::Stop()
{
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    for (const Client& client : m_clients) {
        ::closesocket(client.socket);
    }
    m_clients.clear();
    if (m_listener != INVALID_SOCKET) {
        ::closesocket(m_listener);
        m_listener = INVALID_SOCKET;
    }
}

bool CTraceTestListener::WaitFor(const std::function<bool(const Connections&)>& done)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return done(m_connections); });
}

CTraceTestListener::Connections CTraceTestListener::Received()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_connections;
}

void CTraceTestListener::Run()
{
    while (!m_stop) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_listener, &readable);
        for (const Client& client : m_clients) {
            FD_SET(client.socket, &readable);
        }
        timeval wait{0, 20000};
        if (::select(0, &readable, nullptr, nullptr, &wait) <= 0) {
            continue;
        }
        if (FD_ISSET(m_listener, &readable)) {
            Accept();
        }
        std::erase_if(m_clients, [&](Client& client) {
            if (!FD_ISSET(client.socket, &readable) || Receive(client)) {
                return false;
            }
            ::closesocket(client.socket);
            return true;
        });
    }
}

void CTraceTestListener::Accept()
{
    const SOCKET socket = ::accept(m_listener, nullptr, nullptr);
    if (socket == INVALID_SOCKET) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_clients.push_back(Client{socket, m_connections.size(), {}});
    m_connections.emplace_back();
    m_changed.notify_all();
}

bool CTraceTestListener::Receive(Client& client)
{
    char buffer[4096];
    const int got = ::recv(client.socket, buffer, sizeof buffer, 0);
    if (got <= 0) {
        return false;
    }
    client.stream.insert(client.stream.end(), buffer, buffer + got);
    std::u16string piece;
    CTraceViewerRecord::Take take;
    while ((take = CTraceViewerRecord::TakeFrom(client.stream, piece)) == CTraceViewerRecord::Take::record) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_connections[client.connection].push_back(piece);
        m_changed.notify_all();
    }
    return take != CTraceViewerRecord::Take::malformed;
}

#include "neighbours/tws-simulator/TwsSimulator.h"

#include "neighbours/tws-simulator/SimSession.h"
#include "neighbours/tws-simulator/SimShared.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>

namespace {

// The longest a client thread sleeps without looking at its session's timers and stop flags.
constexpr std::int64_t kMaxWaitMs = 20;

std::int64_t MonotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t UtcSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Sends all of it; false when the connection is gone.
bool SendAll(SOCKET socket, std::vector<std::uint8_t>& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size() - sent, 1 << 20));
        const int result = ::send(socket, reinterpret_cast<const char*>(bytes.data() + sent), chunk, 0);
        if (result <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(result);
    }
    bytes.clear();
    return true;
}

// Whether the socket has bytes (or a close) to read within waitMs.
bool WaitReadable(SOCKET socket, std::int64_t waitMs)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval timeout{static_cast<long>(waitMs / 1000), static_cast<long>((waitMs % 1000) * 1000)};
    return ::select(0, &readable, nullptr, nullptr, &timeout) > 0;
}

}  // namespace

CTwsSimulator::CTwsSimulator(int serverVersion, CSimScript script)
    : m_shared(std::make_unique<CSimShared>(serverVersion, std::move(script), &UtcSeconds))
{
}

CTwsSimulator::~CTwsSimulator()
{
    Stop();
    if (m_winsock) {
        ::WSACleanup();
    }
}

CSimRequestLog& CTwsSimulator::GetLog()
{
    return m_shared->GetLog();
}

bool CTwsSimulator::Start(unsigned short port, int* lastError)
{
    WSADATA data;
    if (!m_winsock && ::WSAStartup(MAKEWORD(2, 2), &data) == 0) {
        m_winsock = true;
    }
    m_listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(port);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    if (m_listener == INVALID_SOCKET || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listener, SOMAXCONN) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (lastError != nullptr) {
            *lastError = ::WSAGetLastError();
        }
        if (m_listener != INVALID_SOCKET) {
            ::closesocket(m_listener);
            m_listener = INVALID_SOCKET;
        }
        return false;
    }
    m_port = ::ntohs(address.sin_port);
    m_stopping = false;
    const SOCKET listener = m_listener;
    m_acceptThread = std::thread([this, listener] { AcceptLoop(listener); });
    return true;
}

void CTwsSimulator::Stop()
{
    if (m_listener == INVALID_SOCKET) {
        return;
    }
    m_stopping = true;
    ::closesocket(m_listener);  // ends the blocking accept
    m_listener = INVALID_SOCKET;
    if (m_acceptThread.joinable()) {
        m_acceptThread.join();
    }
    DropAll();
    std::list<Client> clients;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        clients.splice(clients.end(), m_clients);
    }
    for (Client& client : clients) {
        client.thread.join();
    }
}

void CTwsSimulator::DropAll()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (Client& client : m_clients) {
        if (!client.done) {
            ::shutdown(client.socket, SD_BOTH);
        }
    }
}

int CTwsSimulator::GetOpenConnections() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(std::count_if(m_clients.begin(), m_clients.end(),
                                          [](const Client& client) { return !client.done; }));
}

void CTwsSimulator::Event(const std::string& text)
{
    if (m_events) {
        m_events(text);
    }
}

void CTwsSimulator::AcceptLoop(SOCKET listener)
{
    while (!m_stopping) {
        const SOCKET accepted = ::accept(listener, nullptr, nullptr);
        if (accepted == INVALID_SOCKET) {
            if (m_stopping) {
                return;
            }
            continue;
        }
        ReapFinished();
        const int connection = m_shared->NextConnection();
        std::lock_guard<std::mutex> lock(m_lock);
        m_clients.emplace_back();
        Client& client = m_clients.back();
        client.socket = accepted;
        client.thread = std::thread([this, &client, connection] { Serve(client, connection); });
    }
}

void CTwsSimulator::ReapFinished()
{
    std::list<Client> finished;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_clients.begin(); it != m_clients.end();) {
            auto next = std::next(it);
            if (it->done) {
                finished.splice(finished.end(), m_clients, it);
            }
            it = next;
        }
    }
    for (Client& client : finished) {
        client.thread.join();
    }
}

void CTwsSimulator::Serve(Client& client, int connection)
{
    CSimSession session(*m_shared, connection, MonotonicMs());
    Event("connection " + std::to_string(connection) + (session.IsClosed() ? " refused" : " opened"));
    std::vector<std::uint8_t> buffer(64 * 1024);
    bool open = true;
    while (open && !session.IsClosed() && !m_stopping) {
        const std::int64_t now = MonotonicMs();
        const std::int64_t wait = std::clamp<std::int64_t>(session.GetNextDue() - now, 0, kMaxWaitMs);
        if (WaitReadable(client.socket, wait)) {
            const int received = ::recv(client.socket, reinterpret_cast<char*>(buffer.data()),
                                        static_cast<int>(buffer.size()), 0);
            open = received > 0;
            if (open) {
                session.Receive(buffer.data(), static_cast<std::size_t>(received), MonotonicMs());
            }
        }
        session.Tick(MonotonicMs());
        open = SendAll(client.socket, session.GetOutput()) && open;
    }
    ::shutdown(client.socket, SD_SEND);
    Event("connection " + std::to_string(connection) + " closed");
    // The socket is closed by the thread that set it up, under the lock, so DropAll never
    // touches a handle the system has given to someone else.
    std::lock_guard<std::mutex> lock(m_lock);
    ::closesocket(client.socket);
    client.done = true;
}

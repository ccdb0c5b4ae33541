#include "neighbours/tws-simulator/TwsSimulator.h"

#include "neighbours/tws-simulator/SimSession.h"
#include "neighbours/tws-simulator/SimShared.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <climits>

namespace {

constexpr int kReadSize = 64 * 1024;
// The longest single send: what a socket takes at once is far less anyway.
constexpr int kSendSize = 1 << 20;
// The longest the service thread waits when no timer is nearer.
constexpr std::int64_t kLongestWaitMs = 60 * 1000;
// The listener and the waker share the select with the clients.
constexpr int kMaxSelectable = FD_SETSIZE - 2;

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

bool SetNonBlocking(SOCKET socket)
{
    u_long on = 1;
    return ::ioctlsocket(socket, FIONBIO, &on) == 0;
}

bool WouldBlock()
{
    return ::WSAGetLastError() == WSAEWOULDBLOCK;
}

std::int64_t Later(std::int64_t from, std::int64_t span)
{
    return span <= 0 ? INT64_MAX : from + span;
}

}  // namespace

struct CTwsSimulator::Connection {
    SOCKET socket = INVALID_SOCKET;
    int number = 0;
    std::unique_ptr<CSimSession> session;
    // Output taken from the session and not yet all sent.
    std::vector<std::uint8_t> sending;
    std::size_t sent = 0;
    std::int64_t connectedAt = 0;
    std::int64_t lastActivity = 0;  // a byte received or sent
    std::int64_t lastProgress = 0;  // a byte sent, or output came while none waited
    bool peerClosed = false;

    bool HasOutput() const { return sent < sending.size() || !session->GetOutput().empty(); }
};

CTwsSimulator::CTwsSimulator(int serverVersion, CSimScript script)
    : m_shared(std::make_unique<CSimShared>(serverVersion, std::move(script), &UtcSeconds)), m_buffer(kReadSize)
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

void CTwsSimulator::SetPacing(const SimPacingOptions& options)
{
    m_shared->GetPacing().Configure(options);
}

int CTwsSimulator::GetPacingViolations() const
{
    return m_shared->GetPacing().GetViolations();
}

int CTwsSimulator::GetHistoryServed() const
{
    return m_shared->GetPacing().GetServed();
}

bool CTwsSimulator::Start(unsigned short port, int* lastError)
{
    WSADATA data;
    if (!m_winsock && ::WSAStartup(MAKEWORD(2, 2), &data) == 0) {
        m_winsock = true;
    }
    m_listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    m_waker = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(port);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    m_wakerAddress = {};
    m_wakerAddress.sin_family = AF_INET;
    m_wakerAddress.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int wakerLength = sizeof(m_wakerAddress);
    const bool listening =
        m_listener != INVALID_SOCKET &&
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::listen(m_listener, SOMAXCONN) == 0 &&
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0 && SetNonBlocking(m_listener);
    const bool waking =
        listening && m_waker != INVALID_SOCKET &&
        ::bind(m_waker, reinterpret_cast<sockaddr*>(&m_wakerAddress), sizeof(m_wakerAddress)) == 0 &&
        ::getsockname(m_waker, reinterpret_cast<sockaddr*>(&m_wakerAddress), &wakerLength) == 0 &&
        SetNonBlocking(m_waker);
    if (!waking) {
        if (lastError != nullptr) {
            *lastError = ::WSAGetLastError();
        }
        for (SOCKET* socket : {&m_listener, &m_waker}) {
            if (*socket != INVALID_SOCKET) {
                ::closesocket(*socket);
                *socket = INVALID_SOCKET;
            }
        }
        return false;
    }
    m_port = ::ntohs(address.sin_port);
    m_stopping = false;
    {
        std::lock_guard<std::mutex> lock(m_dropLock);
        m_serving = true;
    }
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void CTwsSimulator::Stop()
{
    if (!m_thread.joinable()) {
        return;
    }
    m_stopping = true;
    Wake();
    m_thread.join();
    ::closesocket(m_listener);
    ::closesocket(m_waker);
    m_listener = INVALID_SOCKET;
    m_waker = INVALID_SOCKET;
}

void CTwsSimulator::DropAll()
{
    if (!m_thread.joinable()) {
        return;
    }
    std::unique_lock<std::mutex> lock(m_dropLock);
    if (!m_serving) {
        return;
    }
    const std::uint64_t wanted = ++m_dropsWanted;
    Wake();
    m_dropped.wait(lock, [&] { return m_dropsDone >= wanted; });
}

void CTwsSimulator::Wake()
{
    const char byte = 0;
    ::sendto(m_waker, &byte, 1, 0, reinterpret_cast<const sockaddr*>(&m_wakerAddress), sizeof(m_wakerAddress));
}

void CTwsSimulator::Event(const std::string& text)
{
    if (m_events) {
        m_events(text);
    }
}

void CTwsSimulator::Serve()
{
    while (!m_stopping) {
        ServeOnce();
    }
    CloseAll("the simulator stopped");
    std::lock_guard<std::mutex> lock(m_dropLock);
    m_serving = false;
    m_dropsDone = m_dropsWanted;
    m_dropped.notify_all();
}

void CTwsSimulator::ServeOnce()
{
    fd_set readable;
    fd_set writable;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_SET(m_listener, &readable);
    FD_SET(m_waker, &readable);
    std::int64_t due = INT64_MAX;
    for (const auto& connection : m_connections) {
        if (connection->session->WantsInput()) {
            FD_SET(connection->socket, &readable);
        }
        if (connection->HasOutput()) {
            FD_SET(connection->socket, &writable);
        }
        due = std::min(due, NextDeadline(*connection));
    }
    const std::int64_t wait = std::clamp<std::int64_t>(due == INT64_MAX ? kLongestWaitMs : due - MonotonicMs(), 0,
                                                       kLongestWaitMs);
    timeval timeout{static_cast<long>(wait / 1000), static_cast<long>((wait % 1000) * 1000)};
    const int ready = ::select(0, &readable, &writable, nullptr, &timeout);
    const bool woken = ready > 0 && FD_ISSET(m_waker, &readable);
    const bool accepting = ready > 0 && FD_ISSET(m_listener, &readable);
    while (woken && ::recv(m_waker, m_buffer.data(), static_cast<int>(m_buffer.size()), 0) > 0) {
    }
    std::uint64_t wanted = 0;
    {
        std::lock_guard<std::mutex> lock(m_dropLock);
        wanted = m_dropsWanted;
    }
    if (wanted != m_dropsDone) {
        CloseAll("all connections dropped");
        std::lock_guard<std::mutex> lock(m_dropLock);
        m_dropsDone = wanted;
        m_dropped.notify_all();
    }
    const std::int64_t now = MonotonicMs();
    for (const auto& connection : m_connections) {
        if (connection->socket != INVALID_SOCKET) {
            ServeConnection(*connection, ready > 0 && FD_ISSET(connection->socket, &readable), now);
        }
    }
    m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(),
                                       [](const auto& connection) { return connection->socket == INVALID_SOCKET; }),
                        m_connections.end());
    if (accepting) {
        AcceptAll(now);
    }
}

void CTwsSimulator::AcceptAll(std::int64_t now)
{
    const int cap = std::min(m_limits.maxConnections, kMaxSelectable);
    for (;;) {
        const SOCKET accepted = ::accept(m_listener, nullptr, nullptr);
        if (accepted == INVALID_SOCKET) {
            return;
        }
        if (static_cast<int>(m_connections.size()) >= cap || !SetNonBlocking(accepted)) {
            // Said before the close: whoever sees the client's end can already read why.
            Event("connection refused: " + std::to_string(m_connections.size()) + " connections are open");
            ::closesocket(accepted);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->socket = accepted;
        connection->number = m_shared->NextConnection();
        connection->session = std::make_unique<CSimSession>(*m_shared, connection->number, now);
        connection->connectedAt = connection->lastActivity = connection->lastProgress = now;
        ++m_open;
        Event("connection " + std::to_string(connection->number) +
              (connection->session->IsClosed() ? " refused" : " opened"));
        m_connections.push_back(std::move(connection));
    }
}

void CTwsSimulator::ServeConnection(Connection& connection, bool readable, std::int64_t now)
{
    if (readable) {
        ReadFrom(connection, now);
    }
    if (!connection.session->IsClosed()) {
        connection.session->Tick(now);
    }
    SendTo(connection, now);
    if (connection.peerClosed || (connection.session->IsClosed() && !connection.HasOutput())) {
        Close(connection, std::string());
    } else if (const char* reason = Overdue(connection, now)) {
        Close(connection, reason);
    }
}

void CTwsSimulator::ReadFrom(Connection& connection, std::int64_t now)
{
    const int received = ::recv(connection.socket, m_buffer.data(), static_cast<int>(m_buffer.size()), 0);
    if (received > 0) {
        connection.lastActivity = now;
        connection.session->Receive(reinterpret_cast<const std::uint8_t*>(m_buffer.data()),
                                    static_cast<std::size_t>(received), now);
    } else if (received == 0 || !WouldBlock()) {
        connection.peerClosed = true;
    }
}

void CTwsSimulator::SendTo(Connection& connection, std::int64_t now)
{
    while (!connection.peerClosed) {
        if (connection.sent == connection.sending.size()) {
            connection.sending.clear();
            connection.sent = 0;
            connection.sending.swap(connection.session->GetOutput());
            // Output that comes while none waits starts its stall clock now.
            connection.lastProgress = now;
            if (connection.sending.empty()) {
                return;
            }
        }
        const int part = static_cast<int>(std::min<std::size_t>(connection.sending.size() - connection.sent, kSendSize));
        const int result =
            ::send(connection.socket, reinterpret_cast<const char*>(connection.sending.data() + connection.sent), part, 0);
        if (result > 0) {
            connection.sent += static_cast<std::size_t>(result);
            connection.lastActivity = connection.lastProgress = now;
        } else if (result == SOCKET_ERROR && WouldBlock()) {
            return;
        } else {
            connection.peerClosed = true;
        }
    }
}

bool CTwsSimulator::IsGreeting(const Connection& connection)
{
    return !connection.session->IsStarted() && !connection.session->IsClosed();
}

const char* CTwsSimulator::Overdue(const Connection& connection, std::int64_t now) const
{
    if (IsGreeting(connection) && now >= Later(connection.connectedAt, m_limits.handshakeTimeoutMs)) {
        return "no handshake in time";
    }
    if (connection.HasOutput() && now >= Later(connection.lastProgress, m_limits.stallTimeoutMs)) {
        return "it stopped reading";
    }
    if (now >= Later(connection.lastActivity, m_limits.idleTimeoutMs)) {
        return "idle";
    }
    return nullptr;
}

std::int64_t CTwsSimulator::NextDeadline(const Connection& connection) const
{
    const bool ending = connection.session->IsClosed() && !connection.HasOutput();
    if (ending || connection.peerClosed || connection.session->HasHeldRequests()) {
        return 0;
    }
    std::int64_t due = std::min(connection.session->GetNextDue(), Later(connection.lastActivity, m_limits.idleTimeoutMs));
    if (IsGreeting(connection)) {
        due = std::min(due, Later(connection.connectedAt, m_limits.handshakeTimeoutMs));
    }
    if (connection.HasOutput()) {
        due = std::min(due, Later(connection.lastProgress, m_limits.stallTimeoutMs));
    }
    return due;
}

void CTwsSimulator::Close(Connection& connection, const std::string& reason)
{
    // Counted and said before the close: whoever sees the client's end, or the line, finds
    // the count and the line already there.
    --m_open;
    Event("connection " + std::to_string(connection.number) + (reason.empty() ? " closed" : " dropped: " + reason));
    ::shutdown(connection.socket, SD_SEND);
    ::closesocket(connection.socket);
    connection.socket = INVALID_SOCKET;
}

void CTwsSimulator::CloseAll(const std::string& reason)
{
    for (const auto& connection : m_connections) {
        if (connection->socket != INVALID_SOCKET) {
            Close(*connection, reason);
        }
    }
    m_connections.clear();
}

void CTwsSimulator::SetLegacyServerVersion(int version) { m_shared->SetLegacyServerVersion(version); }

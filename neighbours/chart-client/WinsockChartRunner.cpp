#include "neighbours/chart-client/WinsockChartRunner.h"

#include "neighbours/chart-client/ChartSession.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int kReadSize = 64 * 1024;
constexpr long kPollMicroseconds = 100 * 1000;

}  // namespace

CWinsockChartRunner::CWinsockChartRunner()
{
    WSADATA data;
    m_started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

CWinsockChartRunner::~CWinsockChartRunner()
{
    if (m_started) {
        ::WSACleanup();
    }
}

std::vector<CWinsockChartRunner::Outcome> CWinsockChartRunner::Run(std::uint16_t port,
                                                                   const std::vector<IChartSession*>& sessions,
                                                                   int seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    std::vector<Connection> connections(sessions.size());
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        connections[i].session = sessions[i];
        Connect(port, connections[i]);
        Flush(connections[i]);
    }
    while (!m_stop && (seconds == 0 || Clock::now() < deadline)) {
        fd_set readable;
        FD_ZERO(&readable);
        for (const Connection& c : connections) {
            if (c.socket != INVALID_SOCKET) {
                FD_SET(c.socket, &readable);
            }
        }
        if (readable.fd_count == 0) {
            break;
        }
        timeval poll{0, kPollMicroseconds};
        if (::select(0, &readable, nullptr, nullptr, &poll) == SOCKET_ERROR) {
            break;
        }
        for (Connection& c : connections) {
            if (c.socket != INVALID_SOCKET && FD_ISSET(c.socket, &readable)) {
                ReadFrom(c);
                Flush(c);
            }
        }
    }
    std::vector<Outcome> outcomes;
    for (Connection& c : connections) {
        if (c.socket != INVALID_SOCKET) {
            FailUnauthorised(c, "the server did not answer the authorisation");
            End(c, 0);
        }
        outcomes.push_back(c.outcome);
    }
    return outcomes;
}

void CWinsockChartRunner::Connect(std::uint16_t port, Connection& connection)
{
    connection.socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (connection.socket == INVALID_SOCKET) {
        connection.outcome.error = ::WSAGetLastError();
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(port);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    if (::connect(connection.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR) {
        End(connection, ::WSAGetLastError());
        return;
    }
    connection.outcome.connected = true;
}

void CWinsockChartRunner::Flush(Connection& connection)
{
    if (connection.socket == INVALID_SOCKET) {
        return;
    }
    const std::vector<std::uint8_t> bytes = connection.session->TakeOutgoing();
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const int part = static_cast<int>(std::min<std::size_t>(bytes.size() - sent, kReadSize));
        const int result = ::send(connection.socket, reinterpret_cast<const char*>(bytes.data() + sent), part, 0);
        if (result == SOCKET_ERROR) {
            End(connection, ::WSAGetLastError());
            return;
        }
        sent += static_cast<std::size_t>(result);
    }
}

void CWinsockChartRunner::ReadFrom(Connection& connection)
{
    m_buffer.resize(kReadSize);
    const int received = ::recv(connection.socket, m_buffer.data(), kReadSize, 0);
    if (received == 0) {
        connection.outcome.closedByServer = true;
        FailUnauthorised(connection, "the server closed the connection without answering the authorisation");
        End(connection, 0);
        return;
    }
    if (received == SOCKET_ERROR) {
        End(connection, ::WSAGetLastError());
        return;
    }
    connection.session->OnReceived(reinterpret_cast<const std::uint8_t*>(m_buffer.data()), static_cast<std::size_t>(received));
    if (connection.session->HasFailed()) {
        connection.outcome.failure = connection.session->GetFailure();
        End(connection, 0);
    }
}

void CWinsockChartRunner::FailUnauthorised(Connection& connection, const char* failure)
{
    if (!connection.session->IsAuthorised() && connection.outcome.failure.empty()) {
        connection.outcome.failure = failure;
    }
}

void CWinsockChartRunner::End(Connection& connection, int error)
{
    if (error != 0 && connection.outcome.error == 0) {
        connection.outcome.error = error;
    }
    ::closesocket(connection.socket);
    connection.socket = INVALID_SOCKET;
}

#include "framework/tws/EClientSocket.h"

#include "framework/tws/TwsFrameReader.h"
#include "framework/tws/TwsProtocol.h"
#include "framework/tws/TwsSocket.h"

#include <algorithm>

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// Chunks one receive notification reads. A peer that sends without pause would otherwise keep
// the thread reading for ever, and it would answer nothing else: its commands and timers wait
// behind the notification. The system sends the next one while bytes are left.
constexpr std::size_t kReadsPerNotification = 4;
// After the close no notification follows: everything left is read then.
constexpr std::size_t kReadAll = static_cast<std::size_t>(-1);
// Frames TWS may send before its version answer: the wire reference allows for some.
constexpr int kMaxFramesBeforeAnswer = 8;
// The version answer is two short fields; anything longer is not TWS.
constexpr std::uint32_t kMaxAnswerLength = 4096;
// The longest eDisconnect waits for TWS to read our last requests and close its side: it runs
// at every stop and exit.
constexpr unsigned kCloseWaitMs = 500;

std::string WithCode(const std::string& text, int code)
{
    return text + " (error " + std::to_string(code) + ")";
}

}  // namespace

EClientSocket::EClientSocket(EWrapper* wrapper)
    : m_session(*wrapper), m_socket(std::make_unique<CTwsSocket>(*this)), m_buffer(kReadChunk)
{
}

EClientSocket::~EClientSocket()
{
    eDisconnect();
}

bool EClientSocket::eConnect(const char* host, unsigned int port, int clientId)
{
    if (!m_session.CheckCanConnect()) {
        return false;
    }
    ++m_connection;
    const std::vector<std::uint8_t> hello = m_session.BeginHandshake();
    CTwsHandshake::Reply reply;
    std::string reason;
    if (!OpenAndGreet(host, port, hello, reply, reason) || !m_session.Accept(reply, clientId, reason) ||
        !SendStartApi(reason)) {
        // Closed before the callback, which may well try again at once.
        m_socket->Close();
        m_session.FailConnect(reason);
        return false;
    }
    return m_session.IsConnected();
}

bool EClientSocket::SendStartApi(std::string& reason)
{
    // Sent the blocking way, like the greeting: a failure here is a failed connect (502), not a
    // closed connection reported from inside eConnect.
    const std::vector<std::uint8_t> start = m_session.GetOutgoing();
    if (!SendBlocking(start, ::GetTickCount64() + m_connectTimeoutMs, reason)) {
        return false;
    }
    m_session.ConsumeOutgoing(start.size());
    return true;
}

bool EClientSocket::OpenAndGreet(const char* host, unsigned int port, const std::vector<std::uint8_t>& hello,
                                 CTwsHandshake::Reply& reply, std::string& reason)
{
    const std::uint64_t deadline = ::GetTickCount64() + m_connectTimeoutMs;
    if (!m_socket->Create(0, SOCK_STREAM, FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE)) {
        reason = WithCode("no socket", CAsyncSocket::GetLastError());
        return false;
    }
    if (!m_socket->Connect(host, port)) {
        const int error = CAsyncSocket::GetLastError();
        if (error != WSAEWOULDBLOCK) {
            reason = WithCode("cannot reach " + std::string(host == nullptr ? "" : host), error);
            return false;
        }
        if (!WaitUntil(true, deadline, reason)) {
            return false;
        }
    }
    if (!SendBlocking(hello, deadline, reason)) {
        return false;
    }
    // Read frame by frame, exactly: what TWS sends after its answer stays in the socket for the
    // notifications, so no callback runs inside eConnect.
    for (int frame = 0; frame < kMaxFramesBeforeAnswer; ++frame) {
        std::vector<std::uint8_t> header;
        std::vector<std::uint8_t> body;
        if (!ReceiveExactly(header, 4, deadline, reason)) {
            return false;
        }
        const std::uint32_t length = CTwsFrameReader::ReadLength(header.data());
        if (!CTwsFrameReader::IsValidLength(length) || length > kMaxAnswerLength) {
            reason = "TWS's answer is not one (length " + std::to_string(length) + ")";
            return false;
        }
        if (!ReceiveExactly(body, length, deadline, reason)) {
            return false;
        }
        if (CTwsHandshake::ParseReply(body, reply)) {
            return true;
        }
    }
    reason = "no version answer from TWS";
    return false;
}

bool EClientSocket::WaitUntil(bool forWrite, std::uint64_t deadline, std::string& reason)
{
    const std::uint64_t now = ::GetTickCount64();
    const std::uint64_t left = deadline > now ? deadline - now : 0;
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(m_socket->m_hSocket, &ready);
    FD_SET(m_socket->m_hSocket, &failed);
    timeval timeout{static_cast<long>(left / 1000), static_cast<long>((left % 1000) * 1000)};
    const int result = ::select(0, forWrite ? nullptr : &ready, forWrite ? &ready : nullptr, &failed, &timeout);
    if (result == 0) {
        reason = "no answer within " + std::to_string(m_connectTimeoutMs) + " ms";
        return false;
    }
    if (result == SOCKET_ERROR) {
        reason = WithCode("select failed", CAsyncSocket::GetLastError());
        return false;
    }
    if (FD_ISSET(m_socket->m_hSocket, &failed)) {
        int error = 0;
        int size = sizeof(error);
        ::getsockopt(m_socket->m_hSocket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
        reason = WithCode("connection refused", error);
        return false;
    }
    return true;
}

bool EClientSocket::SendBlocking(const std::vector<std::uint8_t>& bytes, std::uint64_t deadline, std::string& reason)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const int result = m_socket->Send(bytes.data() + sent, static_cast<int>(bytes.size() - sent));
        if (result != SOCKET_ERROR) {
            sent += static_cast<std::size_t>(result);
            continue;
        }
        const int error = CAsyncSocket::GetLastError();
        if (error != WSAEWOULDBLOCK) {
            reason = WithCode("send failed", error);
            return false;
        }
        if (!WaitUntil(true, deadline, reason)) {
            return false;
        }
    }
    return true;
}

bool EClientSocket::ReceiveExactly(std::vector<std::uint8_t>& bytes, std::size_t count, std::uint64_t deadline,
                                   std::string& reason)
{
    bytes.resize(count);
    std::size_t received = 0;
    while (received < count) {
        const int result = m_socket->Receive(bytes.data() + received, static_cast<int>(count - received));
        if (result > 0) {
            received += static_cast<std::size_t>(result);
            continue;
        }
        if (result == 0) {
            // TWS closes at once when the API is off, the client's address is not trusted or it
            // refuses the version.
            reason = "TWS closed the connection during the handshake";
            return false;
        }
        const int error = CAsyncSocket::GetLastError();
        if (error != WSAEWOULDBLOCK) {
            reason = WithCode("receive failed", error);
            return false;
        }
        if (!WaitUntil(false, deadline, reason)) {
            return false;
        }
    }
    return true;
}

void EClientSocket::eDisconnect()
{
    if (m_session.IsConnected()) {
        CloseGracefully();
    }
    m_socket->Close();
    m_session.Close();
}

void EClientSocket::CloseGracefully()
{
    // Closing a socket that holds unread ticks resets the connection, and TWS then loses what
    // it had not read yet: the cancels sent just before. So the last requests go out, TWS is
    // told we send no more, and what it still sends is read and dropped until it closes too.
    if (m_socket->m_hSocket == INVALID_SOCKET) {
        return;
    }
    const std::uint64_t deadline = ::GetTickCount64() + kCloseWaitMs;
    std::string reason;
    if (!SendBlocking(m_session.GetOutgoing(), deadline, reason)) {
        return;
    }
    m_session.ConsumeOutgoing(m_session.GetOutgoing().size());
    ::shutdown(m_socket->m_hSocket, SD_SEND);
    for (;;) {
        const int result = m_socket->Receive(m_buffer.data(), static_cast<int>(m_buffer.size()));
        if (result == 0) {
            return;
        }
        if (result == SOCKET_ERROR &&
            (CAsyncSocket::GetLastError() != WSAEWOULDBLOCK || !WaitUntil(false, deadline, reason))) {
            return;
        }
    }
}

bool EClientSocket::isConnected() const
{
    return m_session.IsConnected();
}

int EClientSocket::serverVersion() const
{
    return m_session.GetServerVersion();
}

std::string EClientSocket::TwsConnectionTime() const
{
    return m_session.GetConnectionTime();
}

void EClientSocket::reqMktData(TickerId id, const Contract& contract, const std::string& genericTicks, bool snapshot)
{
    m_session.ReqMktData(id, contract, genericTicks, snapshot);
    Flush();
}

void EClientSocket::cancelMktData(TickerId id)
{
    m_session.CancelMktData(id);
    Flush();
}

void EClientSocket::reqContractDetails(int reqId, const Contract& contract)
{
    m_session.ReqContractDetails(reqId, contract);
    Flush();
}

void EClientSocket::reqHistoricalData(TickerId id, const Contract& contract, const std::string& endDateTime,
                                      const std::string& durationStr, const std::string& barSizeSetting,
                                      const std::string& whatToShow, int useRTH, int formatDate)
{
    m_session.ReqHistoricalData(id, contract, endDateTime, durationStr, barSizeSetting, whatToShow, useRTH,
                                formatDate);
    Flush();
}

void EClientSocket::cancelHistoricalData(TickerId id)
{
    m_session.CancelHistoricalData(id);
    Flush();
}

void EClientSocket::setServerLogLevel(int level)
{
    m_session.CheckConnected(tws::NO_VALID_ID);
}

void EClientSocket::OnSocketReceive(int errorCode)
{
    if (errorCode != 0) {
        SocketFailed("receive", errorCode);
        return;
    }
    ReadAvailable(kReadsPerNotification);
    Flush();
}

bool EClientSocket::ReadAvailable(std::size_t maxReads)
{
    const unsigned connection = m_connection;
    if (m_socket->m_hSocket == INVALID_SOCKET) {
        return false;
    }
    for (std::size_t reads = 0; reads < maxReads; ++reads) {
        const int result = m_socket->Receive(m_buffer.data(), static_cast<int>(m_buffer.size()));
        if (result == 0) {
            m_socket->Close();
            m_session.ConnectionLost();
            return false;
        }
        if (result == SOCKET_ERROR) {
            const int error = CAsyncSocket::GetLastError();
            if (error == WSAEWOULDBLOCK) {
                return true;
            }
            SocketFailed("receive", error);
            return false;
        }
        if (m_session.Receive(m_buffer.data(), static_cast<std::size_t>(result)) ==
            CTwsClientSession::ReceiveResult::broken) {
            m_socket->Close();
            m_session.Broken();
            return false;
        }
        // A callback may have closed this connection, or opened another whose bytes are left to
        // its own notifications.
        if (connection != m_connection || m_socket->m_hSocket == INVALID_SOCKET) {
            return false;
        }
        if (result < static_cast<int>(m_buffer.size())) {
            return true;
        }
    }
    return true;
}

void EClientSocket::OnSocketSend(int errorCode)
{
    if (errorCode != 0) {
        SocketFailed("send", errorCode);
        return;
    }
    Flush();
}

void EClientSocket::OnSocketClose(int errorCode)
{
    // What TWS sent before it closed may still wait in the socket.
    if (errorCode == 0 && !ReadAvailable(kReadAll)) {
        return;
    }
    if (errorCode != 0) {
        SocketFailed("connection", errorCode);
        return;
    }
    m_socket->Close();
    m_session.ConnectionLost();
}

void EClientSocket::Flush()
{
    while (!m_session.GetOutgoing().empty() && m_socket->m_hSocket != INVALID_SOCKET) {
        const std::vector<std::uint8_t>& outgoing = m_session.GetOutgoing();
        const int count = static_cast<int>(std::min<std::size_t>(outgoing.size(), kReadChunk));
        const int result = m_socket->Send(outgoing.data(), count);
        if (result == SOCKET_ERROR) {
            const int error = CAsyncSocket::GetLastError();
            if (error != WSAEWOULDBLOCK) {
                SocketFailed("send", error);
            }
            return;  // on would-block, OnSend resumes
        }
        m_session.ConsumeOutgoing(static_cast<std::size_t>(result));
    }
}

void EClientSocket::SocketFailed(const char* what, int errorCode)
{
    m_socket->Close();
    m_session.SocketError(WithCode(std::string("TWS ") + what + " failed", errorCode), errorCode);
}

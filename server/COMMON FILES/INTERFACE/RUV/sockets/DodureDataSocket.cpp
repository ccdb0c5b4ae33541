#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureDataSocket.h"

#include "server/COMMON FILES/INTERFACE/RUV/sockets/RealTimeServerSocketThread.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerSocketThread.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/feed/logging/LogTrace.h"

#include <cstdio>
#include <cstring>

namespace {

// Holds a critical section for one scope.
class CSectionLock {
public:
    explicit CSectionLock(CRITICAL_SECTION& section) : m_section(section) { ::EnterCriticalSection(&m_section); }
    ~CSectionLock() { ::LeaveCriticalSection(&m_section); }
    CSectionLock(const CSectionLock&) = delete;
    CSectionLock& operator=(const CSectionLock&) = delete;

private:
    CRITICAL_SECTION& m_section;
};

}  // namespace

CDodureDataSocket::CDodureDataSocket(std::size_t outputCap)
    : m_closeNotice(CWinThread::RegisterThreadMessage(server_messages::kClientToThread)), m_output(outputCap)
{
    std::memset(m_receiveBuffer, 0, sizeof m_receiveBuffer);
    ::InitializeCriticalSection(&m_lock);
}

CDodureDataSocket::~CDodureDataSocket()
{
    Close();
    ::DeleteCriticalSection(&m_lock);
}

bool CDodureDataSocket::IsTracing() const
{
    return m_options.m_ruvSysTrace != 0 && m_options.m_sysLogLevel != 0;
}

int CDodureDataSocket::Receive(void* buffer, int length, int flags)
{
    return CAsyncSocket::Receive(buffer, length, flags);
}

int CDodureDataSocket::Send(const void* buffer, int length, int flags)
{
    ++m_sendCount;
    CSectionLock lock(m_lock);
    if (m_dropped || m_hSocket == INVALID_SOCKET) {
        ::WSASetLastError(WSAENOTCONN);
        return SOCKET_ERROR;
    }
    if (buffer == nullptr || length < 0) {
        ::WSASetLastError(WSAEINVAL);
        return SOCKET_ERROR;
    }
    if (m_output.Append(static_cast<const std::uint8_t*>(buffer), static_cast<std::size_t>(length)) ==
        CClientOutputQueue::Result::queued) {
        return length;
    }
    if (IsTracing()) {
        char text[96];
        std::snprintf(text, sizeof text, "Client too slow, dropped: 0x%llx", static_cast<unsigned long long>(m_hSocket));
        LogTrace("CDodureDataSocket", "Send", text);
    }
    Drop();
    ::WSASetLastError(WSAENOBUFS);
    return SOCKET_ERROR;
}

void CDodureDataSocket::Flush()
{
    CSectionLock lock(m_lock);
    if (!m_dropped && m_hSocket != INVALID_SOCKET && m_output.GetPending() != 0 &&
        m_output.Flush(*this) == CClientOutputQueue::Result::failed) {
        Drop();
    }
}

int CDodureDataSocket::SendSome(const std::uint8_t* data, int length)
{
    const int sent = CAsyncSocket::Send(data, length, 0);
    if (sent != SOCKET_ERROR) {
        return sent;
    }
    return CAsyncSocket::GetLastError() == WSAEWOULDBLOCK ? kWouldBlock : kFailed;
}

void CDodureDataSocket::ClearReceiveBuffer()
{
    std::memset(m_receiveBuffer, 0, sizeof m_receiveBuffer);
    // The bytes have been taken: asking to parse them again (a stray "parse again" notice)
    // must not feed the cleared buffer into a record still being put together.
    m_received = 0;
}

void CDodureDataSocket::Drop()
{
    m_dropped = true;
    m_output.Clear();
    m_realTimeState.ReleasePending();
    if (m_closeNoticePosted || m_hSocket == INVALID_SOCKET) {
        return;
    }
    // Posted once only: the owner closes the socket when it takes the notice, and the system
    // may then give the handle to a new client, which a second notice would wrongly remove.
    m_closeNoticePosted = true;
    ::PostThreadMessageA(m_ownerThreadId, m_closeNotice, server_messages::kClientClosed,
                         static_cast<LPARAM>(m_hSocket));
}

void CDodureDataSocket::OnReceive(int errorCode)
{
    m_received = 0;
    {
        CSectionLock lock(m_lock);
        m_received = Receive(m_receiveBuffer, static_cast<int>(sizeof m_receiveBuffer));
    }
    if (m_received > 0 && !m_dropped) {
        if (m_historyThread != nullptr) {
            m_historyThread->GlueData(m_receiveBuffer, m_received, m_hSocket);
        } else if (m_realTimeThread != nullptr) {
            m_realTimeThread->GlueData(m_receiveBuffer, m_received, m_hSocket);
        }
        // The answers to what the client sent (the echo, the status frame) leave now.
        Flush();
    }
    CAsyncSocket::OnReceive(errorCode);
}

void CDodureDataSocket::OnSend(int errorCode)
{
    Flush();
    CAsyncSocket::OnSend(errorCode);
}

void CDodureDataSocket::OnConnect(int errorCode)
{
    CAsyncSocket::OnConnect(errorCode);
}

void CDodureDataSocket::OnClose(int errorCode)
{
    if (IsTracing()) {
        char text[64];
        std::snprintf(text, sizeof text, "Socket closed ID 0x%llx", static_cast<unsigned long long>(m_hSocket));
        LogTrace("CDodureDataSocket", "", text);
    }
    Drop();
    CAsyncSocket::OnClose(errorCode);
}

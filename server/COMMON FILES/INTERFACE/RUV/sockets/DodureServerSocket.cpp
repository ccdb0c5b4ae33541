#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureServerSocket.h"

#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureDataSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ListenSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/feed/logging/LogTrace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace {

constexpr DWORD kSocketRetryMs = 500;
// Connections the system holds until the thread accepts them. The thread accepts one per
// notification between its other work, and charting programs started together connect at
// once: a full queue drops a connection's first packet, the client's system sends it again
// only a second later, and a client that connects its programs one after the other holds
// every earlier one unread for that second. The system's own limit, then.
constexpr int kBacklog = SOMAXCONN;
const char kClassName[] = "CDodureServerSocket";

std::string HandleText(SOCKET handle)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(handle));
    return text;
}

}  // namespace

CDodureServerSocket::CDodureServerSocket() = default;

CDodureServerSocket::~CDodureServerSocket()
{
    delete m_extraListener;
    for (CDodureDataSocket* client : m_clients) {
        delete client;
    }
    m_clients.clear();
}

bool CDodureServerSocket::IsTracing() const
{
    return m_options.m_ruvSysTrace != 0 && m_options.m_sysLogLevel != 0;
}

BOOL CDodureServerSocket::CreateListener(UINT port)
{
    if (!Create(port, SOCK_STREAM, kListenEvents, kListenAddress)) {
        return FALSE;
    }
    Listen(kBacklog);
    return TRUE;
}

BOOL CDodureServerSocket::CreateExtraListener(UINT port)
{
    if (m_extraListener != nullptr) {
        return 1;
    }
    m_extraListener = new CListenSocket(this);
    if (!m_extraListener->Create(port, SOCK_STREAM, kListenEvents, kListenAddress)) {
        ::Sleep(kSocketRetryMs);
        if (!m_extraListener->Create(port, SOCK_STREAM, kListenEvents, kListenAddress)) {
            return 1;
        }
    }
    m_extraListener->Listen(kBacklog);
    return 1;
}

UINT CDodureServerSocket::GetListenPort()
{
    std::string address;
    UINT port = 0;
    return m_hSocket != INVALID_SOCKET && GetSockName(address, port) ? port : 0;
}

void CDodureServerSocket::OnAccept(int errorCode)
{
    AcceptClient(*this, kClassName, "Connected to port %d from %s (%d), local address %s");
    CAsyncSocket::OnAccept(errorCode);
}

void CDodureServerSocket::AcceptClient(CAsyncSocket& listener, const char* className, const char* connectedFormat)
{
    auto* client = new CDodureDataSocket(m_clientOutputCap);
    client->m_options = static_cast<const COptionValues&>(m_options);
    client->m_realTimeThread = m_realTimeThread;
    client->m_historyThread = m_historyThread;
    client->m_ownerThreadId = m_ownerThreadId;
    client->m_connectionId = NextConnectionId();
    if (!listener.Accept(*client)) {
        delete client;
        return;
    }
    client->AsyncSelect(kClientEvents);
    m_clients.push_back(client);
    if (!IsTracing()) {
        return;
    }
    std::string peerAddress;
    std::string localAddress;
    UINT peerPort = 0;
    UINT localPort = 0;
    if (client->GetPeerName(peerAddress, peerPort) && client->GetSockName(localAddress, localPort)) {
        char text[160];
        std::snprintf(text, sizeof text, connectedFormat, static_cast<int>(localPort), peerAddress.c_str(),
                      static_cast<int>(peerPort), localAddress.c_str());
        LogTrace(className, "OnAccept", text);
    }
}

void CDodureServerSocket::OnConnect(int errorCode)
{
    CAsyncSocket::OnConnect(errorCode);
}

void CDodureServerSocket::OnClose(int errorCode)
{
    CAsyncSocket::OnClose(errorCode);
}

std::uint32_t CDodureServerSocket::NextConnectionId()
{
    static std::atomic<std::uint32_t> last{0};
    std::uint32_t id = ++last;
    while (id == 0) {
        id = ++last;  // after four billion connections: 0 stays "no client"
    }
    return id;
}

CDodureDataSocket* CDodureServerSocket::FindClientByConnection(std::uint32_t connectionId) const
{
    if (connectionId == 0) {
        return nullptr;
    }
    for (CDodureDataSocket* client : m_clients) {
        if (client->m_connectionId == connectionId) {
            return client;
        }
    }
    return nullptr;
}

CDodureDataSocket* CDodureServerSocket::FindClient(SOCKET handle) const
{
    if (handle == INVALID_SOCKET) {
        return nullptr;
    }
    for (CDodureDataSocket* client : m_clients) {
        if (client->m_hSocket == handle) {
            return client;
        }
    }
    return nullptr;
}

bool CDodureServerSocket::RemoveClient(SOCKET handle)
{
    CDodureDataSocket* client = FindClient(handle);
    if (client == nullptr) {
        return false;
    }
    m_clients.erase(std::find(m_clients.begin(), m_clients.end(), client));
    client->Close();
    delete client;
    return true;
}

void CDodureServerSocket::OnClientMessage(WPARAM code, SOCKET handle,
                                          const std::function<void(const std::uint8_t*, int, SOCKET)>& parse)
{
    if (code == server_messages::kClientClosed) {
        RemoveClient(handle);
        return;
    }
    if (code == server_messages::kParseAgain) {
        CDodureDataSocket* client = FindClient(handle);
        if (client != nullptr && client->m_received > 0) {
            parse(client->m_receiveBuffer, client->m_received, handle);
        }
    }
}

void CDodureServerSocket::SendToClient(SOCKET handle, std::uint8_t* frame, int length, BOOL stamp, BOOL force)
{
    CDodureDataSocket* client = FindClient(handle);
    if (client == nullptr || frame == nullptr || length <= 0 || !client->Accepts(force != FALSE)) {
        return;
    }
    if (stamp) {
        client->StampSendCount(frame, static_cast<std::size_t>(length));
    }
    client->ApplyGetBits(frame, static_cast<std::size_t>(length));
    client->Send(frame, length);
}

void CDodureServerSocket::SendToAllClients(std::uint8_t* frame, int length, BOOL force)
{
    if (frame == nullptr || length <= 0) {
        return;
    }
    const bool tracing = IsTracing();
    if (m_clients.empty()) {
        if (tracing) {
            LogTrace(kClassName, "SendToAllClients", "No clients registered.");
        }
        return;
    }
    for (CDodureDataSocket* client : m_clients) {
        if (!client->Accepts(force != FALSE) || client->m_hSocket == INVALID_SOCKET) {
            continue;
        }
        client->StampSendCount(frame, static_cast<std::size_t>(length));
        const SOCKET handle = client->m_hSocket;
        if (client->Send(frame, length) != SOCKET_ERROR) {
            if (tracing) {
                LogTrace(kClassName, "SendToAllClients", ("Data has been sent to: 0x" + HandleText(handle)).c_str());
            }
        } else if (tracing) {
            const std::string text = "Unable to send to 0x" + HandleText(handle) + "; Error ID " +
                                     std::to_string(CAsyncSocket::GetLastError());
            LogTrace(kClassName, "SendToAllClients", text.c_str());
        }
    }
}

void CDodureServerSocket::SendRawToAllClients(const std::uint8_t* frame, int length)
{
    if (frame == nullptr || length <= 0) {
        return;
    }
    for (CDodureDataSocket* client : m_clients) {
        if (client->m_authorised != 0 && !client->m_dropped && client->m_hSocket != INVALID_SOCKET) {
            client->Send(frame, length);
        }
    }
}

void CDodureServerSocket::FlushClients()
{
    for (CDodureDataSocket* client : m_clients) {
        client->Flush();
    }
}

void CDodureServerSocket::CloseAllClients()
{
    for (CDodureDataSocket* client : m_clients) {
        // What the socket takes now still goes; nothing waits for a slow client.
        client->Flush();
        client->Close();
        client->m_authorised = 0;
    }
}

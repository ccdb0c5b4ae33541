#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryServerClients.h"

#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureDataSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureServerSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerSocketThread.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"
#include "server/feed/logging/LogTrace.h"

// What the protocol sends for one client: bytes into that client's queue, requests to the
// thread's main window (none while it is unknown).
class CHistoryServerClients::CSink : public IHistoryClientSink {
public:
    CSink(CServerSocketThread& thread, CDodureDataSocket& client) : m_thread(thread), m_client(client) {}

    int SendToThisClient(const std::uint8_t* data, std::size_t length) override
    {
        if (m_client.Send(data, static_cast<int>(length)) == SOCKET_ERROR) {
            const int error = CAsyncSocket::GetLastError();
            return error != 0 ? error : WSAENOTCONN;
        }
        return 0;
    }

    void PostToMainWindow(std::uint32_t copyDataCode, const std::uint8_t* data, std::size_t length) override
    {
        const HWND window = m_thread.GetMainWindow();
        if (window == nullptr) {
            return;
        }
        COPYDATASTRUCT copy = {copyDataCode, static_cast<DWORD>(length),
                               const_cast<std::uint8_t*>(data)};
        m_thread.SendCopyData(window, copy);
    }

private:
    CServerSocketThread& m_thread;
    CDodureDataSocket& m_client;
};

CHistoryServerClients::CHistoryServerClients(CServerSocketThread& thread, CDodureServerSocket& sockets,
                                             HistoryTraceSwitches switches, const TimeZoneInfo* machineZone)
    : m_thread(thread),
      m_sockets(sockets),
      m_parser(switches, &m_trace, machineZone),
      m_replies(switches, &m_trace)
{
}

CHistoryServerClients::~CHistoryServerClients() = default;

CHistoryClientState& CHistoryServerClients::StateOf(const CDodureDataSocket& client)
{
    std::unique_ptr<CHistoryClientState>& state = m_states[client.m_hSocket];
    if (!state || state->GetConnectionId() != client.m_connectionId) {
        state = std::make_unique<CHistoryClientState>(client.m_connectionId);
    }
    return *state;
}

void CHistoryServerClients::GlueData(const std::uint8_t* data, int length, SOCKET socket)
{
    CDodureDataSocket* client = m_sockets.FindClient(socket);
    if (client == nullptr || data == nullptr || length <= 0 || client->m_dropped) {
        return;
    }
    CHistoryClientState& state = StateOf(*client);
    CSink sink(m_thread, *client);
    m_parser.GlueData(state, data, static_cast<std::size_t>(length), sink);
    // The broadcasts (keep-alive) go to the clients the protocol authorised.
    client->m_authorised = state.IsAuthorised() ? 1 : 0;
    client->m_clientName = state.GetName();
    const HistoryClientKind& kind = state.GetKind();
    client->m_startTimeShift = kind.startTimeShift ? 1 : 0;
    client->m_endTimeShift = kind.endTimeShift ? 1 : 0;
    client->m_tickEndTimeShift = kind.tickEndTimeShift ? 1 : 0;
    client->m_fiveDayFrame = kind.fiveDayFrame ? 1 : 0;
    client->m_neuroshellClient = kind.neuroshell ? 1 : 0;
    client->m_multiChartsClient = kind.multiCharts ? 1 : 0;
    client->m_ninjaTraderClient = kind.ninjaTrader ? 1 : 0;
    client->m_amiBrokerClient = kind.amiBroker ? 1 : 0;
    if (state.IsToBeDropped()) {
        LogTrace("CServerSocketThread", "GlueData", state.GetDropReason().c_str());
        client->Drop();
    }
    client->ClearReceiveBuffer();
}

void CHistoryServerClients::Forget(SOCKET socket)
{
    m_states.erase(socket);
}

void CHistoryServerClients::ForgetAll()
{
    m_states.clear();
}

std::size_t CHistoryServerClients::GetPendingCount() const
{
    std::size_t count = 0;
    for (const auto& entry : m_states) {
        count += entry.second->GetPendingDaily().size() + entry.second->GetPendingTick().size();
    }
    return count;
}

template <class Reply>
void CHistoryServerClients::Answer(std::uint32_t connectionId, Reply reply)
{
    CDodureDataSocket* client = m_sockets.FindClientByConnection(connectionId);
    const auto found = client != nullptr ? m_states.find(client->m_hSocket) : m_states.end();
    if (client == nullptr || client->m_dropped || found == m_states.end() ||
        found->second->GetConnectionId() != connectionId) {
        const std::string text =
            "Result for connection " + std::to_string(connectionId) + " dropped: that client has gone.";
        LogTrace("CServerSocketThread", "OnMessageFromMain", text.c_str());
        reply(nullptr, nullptr);
        return;
    }
    CSink sink(m_thread, *client);
    reply(found->second.get(), &sink);
}

void CHistoryServerClients::ProcessCmpTickServerDataSv(const CTickServerData& data)
{
    Answer(data.m_request.m_clientSocket, [&](CHistoryClientState* state, IHistoryClientSink* sink) {
        m_replies.ProcessCmpTickServerDataSv(data, state, sink);
    });
}

void CHistoryServerClients::SendTickServerNoData(const CTickServerData& data)
{
    Answer(data.m_request.m_clientSocket, [&](CHistoryClientState* state, IHistoryClientSink* sink) {
        m_replies.SendTickServerNoData(data, state, sink);
    });
}

void CHistoryServerClients::ProcessCmpHistServerData(const CHistServerData& data)
{
    Answer(data.m_request.m_clientSocket, [&](CHistoryClientState* state, IHistoryClientSink* sink) {
        m_replies.ProcessCmpHistServerData(data, state, sink);
    });
}

void CHistoryServerClients::SendHistServerNoData(const CHistServerData& data)
{
    Answer(data.m_request.m_clientSocket, [&](CHistoryClientState* state, IHistoryClientSink* sink) {
        m_replies.SendHistServerNoData(data, state, sink);
    });
}

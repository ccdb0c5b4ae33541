#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryLogTrace.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryReplies.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryRequestParser.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

class CDodureDataSocket;
class CDodureServerSocket;
class CHistServerData;
class CServerSocketThread;
class CTickServerData;

// The history protocol's state of every client of one history thread, keyed by socket handle
// and stamped with the client's connection id (results find their client by that), with the
// parser and the replies wired to the thread's sockets and main window. A client's
// state (held bytes, pending requests) lives exactly as long as the client is listed: the
// thread forgets it when the client's close notice is handled. Runs on the thread only.
class CHistoryServerClients {
public:
    CHistoryServerClients(CServerSocketThread& thread, CDodureServerSocket& sockets, HistoryTraceSwitches switches,
                          const TimeZoneInfo* machineZone);
    ~CHistoryServerClients();
    CHistoryServerClients(const CHistoryServerClients&) = delete;
    CHistoryServerClients& operator=(const CHistoryServerClients&) = delete;

    // One receive of a listed client: requests go to the main window, answers to the client.
    void GlueData(const std::uint8_t* data, int length, SOCKET socket);
    // The client has gone: its held bytes and pending requests are freed.
    void Forget(SOCKET socket);
    void ForgetAll();

    void ProcessCmpTickServerDataSv(const CTickServerData& data);
    void SendTickServerNoData(const CTickServerData& data);
    void ProcessCmpHistServerData(const CHistServerData& data);
    void SendHistServerNoData(const CHistServerData& data);

    std::size_t GetClientCount() const { return m_states.size(); }
    // Daily and tick requests still waiting, over all clients.
    std::size_t GetPendingCount() const;

private:
    class CSink;

    CHistoryClientState& StateOf(const CDodureDataSocket& client);
    // The state and a sink of the client a result names by its connection id; both null, with
    // a trace line, when it has gone.
    template <class Reply>
    void Answer(std::uint32_t connectionId, Reply reply);

    CServerSocketThread& m_thread;
    CDodureServerSocket& m_sockets;
    CHistoryLogTrace m_trace;
    CHistoryRequestParser m_parser;
    CHistoryReplies m_replies;
    std::map<SOCKET, std::unique_ptr<CHistoryClientState>> m_states;
};

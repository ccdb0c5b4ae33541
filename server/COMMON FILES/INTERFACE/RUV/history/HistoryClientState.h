#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientKind.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/PendingDailyRequest.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/PendingTickRequest.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

// Everything the history protocol keeps for one connected client: the bytes of a record split
// over reads (one client's record is never completed with another's bytes), its authorisation,
// name and kind, and its requests still waiting for data. All of it goes with the client.
class CHistoryClientState {
public:
    // `connectionId`: the client's connection, never reused within a run; every request of the
    // client carries it, so a late result finds this client or none, never a newcomer that got
    // the same socket handle.
    explicit CHistoryClientState(std::uint32_t connectionId = 0,
                                 std::size_t maxPending = ruv_history::kMaxPendingRequests);

    std::uint32_t GetConnectionId() const { return m_connectionId; }

    bool IsAuthorised() const { return m_authorised; }
    const std::string& GetName() const { return m_name; }
    const HistoryClientKind& GetKind() const { return m_kind; }
    // The authorisation record with this name was answered; the kind is decided once, here.
    void Authorise(const std::string& name);

    // Bytes of an incomplete record, held until the next read completes it.
    std::vector<std::uint8_t>& GetHeldBytes() { return m_held; }
    const std::vector<std::uint8_t>& GetHeldBytes() const { return m_held; }

    // Set when the client must be closed; nothing it sends is parsed any more. The reason is a
    // trace line's text.
    bool IsToBeDropped() const { return m_toBeDropped; }
    const std::string& GetDropReason() const { return m_dropReason; }
    void Drop(const std::string& reason);

    // Requests waiting for data. Adding to a full list drops its oldest request first; the
    // result is false then.
    bool AddPendingDaily(const CRuvDailyRequest& request);
    bool AddPendingTick(const CRuvTickRequest& request);
    // Found by request word and request type (daily) or first word (tick); null when none.
    pendingDailyRequest* FindPendingDaily(std::uint32_t requestWord, std::uint32_t requestType);
    pendingTickRequest* FindPendingTick(std::uint32_t requestWord, std::uint32_t firstWord);
    void RemovePending(const pendingDailyRequest* request);
    void RemovePending(const pendingTickRequest* request);
    const std::list<pendingDailyRequest>& GetPendingDaily() const { return m_pendingDaily; }
    const std::list<pendingTickRequest>& GetPendingTick() const { return m_pendingTick; }

    // Frees the held bytes and every pending request, as when the client closes.
    void ReleasePending();

private:
    std::uint32_t m_connectionId;
    std::size_t m_maxPending;
    bool m_authorised = false;
    std::string m_name;
    HistoryClientKind m_kind;
    std::vector<std::uint8_t> m_held;
    bool m_toBeDropped = false;
    std::string m_dropReason;
    std::list<pendingDailyRequest> m_pendingDaily;
    std::list<pendingTickRequest> m_pendingTick;
};

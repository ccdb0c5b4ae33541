#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/RuvRealTimeRequest.h"

#include <cstdint>
#include <map>
#include <vector>

// The feed thread's subscriptions at TWS: ticker id -> the advise request it was placed for.
// Ids come from a counter that starts at 0 and is incremented before each request, so the
// first is 1 and none is used twice within a run.
class CTickerTable {
public:
    struct pendingRealTimeRequest {
        std::uint32_t firstWord = 0;
        std::uint32_t secondWord = 0;
        CRuvRealTimeRequest request;
    };

    // The id for the next request.
    int NextTickerId() { return ++m_lastTickerId; }
    int GetLastTickerId() const { return m_lastTickerId; }

    void Add(int tickerId, const CRuvRealTimeRequest& request);
    // nullptr when the id is not subscribed.
    const CRuvRealTimeRequest* Find(int tickerId) const;
    // The first subscription (in ticker id order) advised with the same vendor symbol and the
    // same three requester words as `unadvise`; false when there is none.
    bool FindAdvised(const CRuvRealTimeRequest& unadvise, int& tickerId) const;
    void Remove(int tickerId);
    // Empties the table and hands over what it held, in ticker id order.
    std::vector<std::pair<int, pendingRealTimeRequest>> TakeAll();

    std::size_t GetCount() const { return m_requests.size(); }

private:
    int m_lastTickerId = 0;
    std::map<int, pendingRealTimeRequest> m_requests;
};

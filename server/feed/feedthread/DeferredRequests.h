#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"

#include <deque>
#include <optional>

// Real-time messages the feed thread could not act on when they came, oldest first: unadvises
// that met a request map being changed (queue A) and advises that met another request being
// placed (queue B). Delayed advises go out one at a time, one per kDelayedPumpPeriod pumps.
class CDeferredRequests {
public:
    static constexpr int kDelayedPumpPeriod = 101;

    void DeferUnadvise(const CRuvFeedMessage& message) { m_unadvises.push_back(message); }
    void DeferAdvise(const CRuvFeedMessage& message) { m_advises.push_back(message); }

    std::optional<CRuvFeedMessage> TakeUnadvise();
    std::optional<CRuvFeedMessage> TakeAdvise();

    bool HasUnadvises() const { return !m_unadvises.empty(); }
    bool HasAdvises() const { return !m_advises.empty(); }
    std::size_t GetUnadviseCount() const { return m_unadvises.size(); }
    std::size_t GetAdviseCount() const { return m_advises.size(); }

    // Counts one pump; true on every kDelayedPumpPeriod-th, when a delayed advise may go.
    bool CountPump();

private:
    std::deque<CRuvFeedMessage> m_unadvises;
    std::deque<CRuvFeedMessage> m_advises;
    int m_pumps = 0;
};

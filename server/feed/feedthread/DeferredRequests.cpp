#include "server/feed/feedthread/DeferredRequests.h"

std::optional<CRuvFeedMessage> CDeferredRequests::TakeUnadvise()
{
    if (m_unadvises.empty()) {
        return std::nullopt;
    }
    CRuvFeedMessage message = m_unadvises.front();
    m_unadvises.pop_front();
    return message;
}

std::optional<CRuvFeedMessage> CDeferredRequests::TakeAdvise()
{
    if (m_advises.empty()) {
        return std::nullopt;
    }
    CRuvFeedMessage message = m_advises.front();
    m_advises.pop_front();
    return message;
}

bool CDeferredRequests::CountPump()
{
    if (++m_pumps < kDelayedPumpPeriod) {
        return false;
    }
    m_pumps = 0;
    return true;
}

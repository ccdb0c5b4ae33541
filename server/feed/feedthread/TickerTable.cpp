#include "server/feed/feedthread/TickerTable.h"

void CTickerTable::Add(int tickerId, const CRuvRealTimeRequest& request)
{
    pendingRealTimeRequest& entry = m_requests[tickerId];
    entry = pendingRealTimeRequest();
    entry.request = request;
}

const CRuvRealTimeRequest* CTickerTable::Find(int tickerId) const
{
    const auto found = m_requests.find(tickerId);
    return found == m_requests.end() ? nullptr : &found->second.request;
}

bool CTickerTable::FindAdvised(const CRuvRealTimeRequest& unadvise, int& tickerId) const
{
    for (const auto& [id, entry] : m_requests) {
        const CRuvRealTimeRequest& advised = entry.request;
        if (advised.m_vendorSymbol == unadvise.m_vendorSymbol &&
            advised.m_requesterWord1 == unadvise.m_requesterWord1 &&
            advised.m_requesterWord2 == unadvise.m_requesterWord2 &&
            advised.m_requesterWord3 == unadvise.m_requesterWord3) {
            tickerId = id;
            return true;
        }
    }
    return false;
}

void CTickerTable::Remove(int tickerId)
{
    m_requests.erase(tickerId);
}

std::vector<std::pair<int, CTickerTable::pendingRealTimeRequest>> CTickerTable::TakeAll()
{
    std::vector<std::pair<int, pendingRealTimeRequest>> all(m_requests.begin(), m_requests.end());
    m_requests.clear();
    return all;
}

#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientState.h"

#include <algorithm>

namespace {

template <class Pending, class Request>
bool AddCapped(std::list<Pending>& list, const Request& request, std::size_t cap)
{
    bool room = true;
    while (!list.empty() && list.size() >= cap) {
        list.pop_front();
        room = false;
    }
    if (cap > 0) {
        list.emplace_back(request);
    }
    return room && cap > 0;
}

template <class Pending>
void RemoveFrom(std::list<Pending>& list, const Pending* request)
{
    list.remove_if([request](const Pending& pending) { return &pending == request; });
}

}  // namespace

CHistoryClientState::CHistoryClientState(std::uint32_t connectionId, std::size_t maxPending)
    : m_connectionId(connectionId), m_maxPending(maxPending)
{
}

void CHistoryClientState::Authorise(const std::string& name)
{
    if (!m_authorised) {
        m_name = name;
        m_kind = HistoryClientKind::FromName(name);
    }
    m_authorised = true;
}

void CHistoryClientState::Drop(const std::string& reason)
{
    if (!m_toBeDropped) {
        m_toBeDropped = true;
        m_dropReason = reason;
    }
    m_held.clear();
    m_held.shrink_to_fit();
}

bool CHistoryClientState::AddPendingDaily(const CRuvDailyRequest& request)
{
    return AddCapped(m_pendingDaily, request, m_maxPending);
}

bool CHistoryClientState::AddPendingTick(const CRuvTickRequest& request)
{
    return AddCapped(m_pendingTick, request, m_maxPending);
}

pendingDailyRequest* CHistoryClientState::FindPendingDaily(std::uint32_t requestWord, std::uint32_t requestType)
{
    auto it = std::find_if(m_pendingDaily.begin(), m_pendingDaily.end(), [&](const pendingDailyRequest& p) {
        return p.m_request.m_requestWord == requestWord && p.m_request.m_requestType == requestType;
    });
    return it != m_pendingDaily.end() ? &*it : nullptr;
}

pendingTickRequest* CHistoryClientState::FindPendingTick(std::uint32_t requestWord, std::uint32_t firstWord)
{
    auto it = std::find_if(m_pendingTick.begin(), m_pendingTick.end(), [&](const pendingTickRequest& p) {
        return p.m_request.m_requestWord == requestWord && p.m_request.m_firstWord == firstWord;
    });
    return it != m_pendingTick.end() ? &*it : nullptr;
}

void CHistoryClientState::RemovePending(const pendingDailyRequest* request)
{
    RemoveFrom(m_pendingDaily, request);
}

void CHistoryClientState::RemovePending(const pendingTickRequest* request)
{
    RemoveFrom(m_pendingTick, request);
}

void CHistoryClientState::ReleasePending()
{
    m_held.clear();
    m_held.shrink_to_fit();
    m_pendingDaily.clear();
    m_pendingTick.clear();
}

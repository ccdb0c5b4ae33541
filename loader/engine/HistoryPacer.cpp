#include "loader/engine/HistoryPacer.h"

void CHistoryPacer::SetInterval(std::uint64_t milliseconds)
{
    m_interval = milliseconds < kMinIntervalMs ? kMinIntervalMs : milliseconds;
}

void CHistoryPacer::Forget(std::uint64_t now)
{
    while (!m_sent.empty() && now - m_sent.front() >= kWindowMs) {
        m_sent.pop_front();
    }
}

bool CHistoryPacer::CanSend(std::uint64_t now, std::size_t weight)
{
    if (m_anySent && now - m_last < m_interval) {
        return false;
    }
    Forget(now);
    return m_sent.size() + weight <= kMaxInWindow;
}

void CHistoryPacer::Record(std::uint64_t now, std::size_t weight)
{
    m_anySent = true;
    m_last = now;
    for (std::size_t i = 0; i < weight; ++i) {
        m_sent.push_back(now);
    }
}

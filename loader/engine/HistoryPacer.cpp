#include "loader/engine/HistoryPacer.h"

#include <algorithm>
#include <cmath>

void CHistoryPacer::SetInterval(std::uint64_t milliseconds)
{
    m_interval = milliseconds < kMinIntervalMs ? kMinIntervalMs : milliseconds;
}

void CHistoryPacer::SetScale(double scale)
{
    m_scale = scale > 0.0 && scale <= 1.0 ? scale : 1.0;
}

std::uint64_t CHistoryPacer::Scaled(std::uint64_t ms) const
{
    return std::max<std::uint64_t>(1, std::llround(static_cast<double>(ms) * m_scale));
}

void CHistoryPacer::Forget(std::uint64_t now)
{
    while (!m_sent.empty() && now - m_sent.front() >= Scaled(kWindowMs)) {
        m_sent.pop_front();
    }
    while (!m_recent.empty() && now - m_recent.front().first >= IdenticalHold()) {
        m_recent.pop_front();
    }
}

bool CHistoryPacer::CanSend(std::uint64_t now, std::size_t weight)
{
    if (m_anySent && now - m_last < Scaled(m_interval)) {
        return false;
    }
    Forget(now);
    return m_sent.size() + weight <= kMaxInWindow;
}

bool CHistoryPacer::CanRepeat(std::uint64_t now, const std::string& identity)
{
    Forget(now);
    for (const auto& recent : m_recent) {
        if (recent.second == identity) {
            return false;
        }
    }
    return true;
}

void CHistoryPacer::Record(std::uint64_t now, std::size_t weight, const std::string& identity)
{
    Forget(now);
    m_recent.emplace_back(now, identity);
    m_anySent = true;
    m_last = now;
    for (std::size_t i = 0; i < weight; ++i) {
        m_sent.push_back(now);
    }
}

#include "neighbours/chart-client/StampedTradeStats.h"

#include "neighbours/tws-simulator/SimStamp.h"

#include <algorithm>
#include <cmath>

void CStampedTradeStats::OnTrade(const std::string& symbol, double price, std::uint32_t stamp, std::uint32_t receivedAt)
{
    const int step = CSimStamp::SequenceOf(price);
    if (step < 0) {
        ++m_unstamped;
        return;
    }
    if (m_trades == 0) {
        m_firstReceipt = receivedAt;
    }
    ++m_trades;
    m_lastReceipt = receivedAt;
    if (m_delays.size() < kMaxDelays) {
        m_delays.push_back(CSimStamp::Delay(stamp, receivedAt));
    }
    const auto [entry, first] = m_lastStep.try_emplace(symbol, step);
    if (first) {
        return;
    }
    const int ahead = CSimStamp::StepsBetween(entry->second, step);
    // A count that did not move on, or moved back by less than half the circle, is a repeat or
    // a reordering; anything else is that many steps ahead.
    if (ahead == 0 || ahead > CSimStamp::kSequenceModulus / 2) {
        ++m_repeated;
        return;
    }
    m_lost += static_cast<unsigned long long>(ahead - 1);
    entry->second = step;
}

std::uint32_t CStampedTradeStats::DelayQuantile(double q) const
{
    if (m_delays.empty()) {
        return 0;
    }
    std::vector<std::uint32_t> sorted(m_delays);
    const std::size_t at = std::min(sorted.size() - 1, static_cast<std::size_t>(std::floor(q * static_cast<double>(sorted.size()))));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    return sorted[at];
}

void CStampedTradeStats::Merge(const CStampedTradeStats& other)
{
    if (other.m_trades == 0) {
        return;
    }
    // Plain comparisons: a run is far shorter than the 35 minutes after which the clock wraps.
    m_firstReceipt = m_trades == 0 ? other.m_firstReceipt : std::min(m_firstReceipt, other.m_firstReceipt);
    m_lastReceipt = m_trades == 0 ? other.m_lastReceipt : std::max(m_lastReceipt, other.m_lastReceipt);
    m_trades += other.m_trades;
    m_lost += other.m_lost;
    m_repeated += other.m_repeated;
    m_unstamped += other.m_unstamped;
    const std::size_t room = kMaxDelays - std::min(kMaxDelays, m_delays.size());
    m_delays.insert(m_delays.end(), other.m_delays.begin(),
                    other.m_delays.begin() + static_cast<std::ptrdiff_t>(std::min(room, other.m_delays.size())));
    for (const auto& [symbol, step] : other.m_lastStep) {
        m_lastStep.try_emplace(symbol, step);
    }
}

std::string CStampedTradeStats::Summarise() const
{
    return "trades " + std::to_string(m_trades) + ", lost " + std::to_string(m_lost) + ", repeated " +
           std::to_string(m_repeated) + ", delay median " + std::to_string(DelayQuantile(0.5)) + " us, p99 " +
           std::to_string(DelayQuantile(0.99)) + " us";
}

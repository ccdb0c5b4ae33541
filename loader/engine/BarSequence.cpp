#include "loader/engine/BarSequence.h"

#include "loader/records/LoaderLog.h"
#include "loader/records/LoaderStatusSink.h"
#include "loader/records/LoaderTime.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::size_t kFrontBars = 5;
constexpr std::size_t kPumpEvery = 100;

std::string BarDate(const SIBBar& bar)
{
    return CLoaderTime::FromBarTime(bar.time).Format("%d/%m/%Y %H:%M:%S ");
}

}  // namespace

bool CBarSequence::HasTimeAtFront(const std::deque<SIBBar>& bars, std::uint32_t time)
{
    const auto end = bars.begin() + static_cast<std::ptrdiff_t>(std::min(kFrontBars, bars.size()));
    const auto found = std::lower_bound(bars.begin(), end, time,
                                        [](const SIBBar& bar, std::uint32_t t) { return bar.time < t; });
    return found != end && found->time == time;
}

void CBarSequence::MergeChunk(SIBRequest& request, CLoaderLog& log)
{
    std::deque<SIBBar>& bars = request.m_bars;
    const std::size_t first = static_cast<std::size_t>(request.m_lastMergedIndex + 1);
    if (first < bars.size() && first > 0) {
        std::vector<SIBBar> chunk;
        chunk.reserve(bars.size() - first);
        for (std::size_t i = first; i < bars.size(); ++i) {
            chunk.push_back(bars[i]);
            if (chunk.size() % kPumpEvery == 0) {
                log.Sink().PumpMessages();
            }
        }
        bars.erase(bars.begin() + static_cast<std::ptrdiff_t>(first), bars.end());
        bars.insert(bars.begin(), chunk.begin(), chunk.end());
    }
    request.m_lastMergedIndex = static_cast<std::int64_t>(bars.size()) - 1;
}

std::uint32_t CBarSequence::Earliest(const std::deque<SIBBar>& bars)
{
    return std::min(bars.front().time, bars.back().time);
}

std::int32_t CBarSequence::Progress(const SIBRequest& request, const SIBLoad& order)
{
    const std::deque<SIBBar>& bars = request.m_bars;
    if (bars.empty()) {
        return 0;
    }
    // Everything in seconds since 1970.
    const double earliest = Earliest(bars);
    const double latest = std::max(bars.front().time, bars.back().time);
    double low = latest - order.m_daysBack * 86400.0;
    double high = latest;
    if (order.m_rangeType == 1) {
        low = static_cast<double>(CLoaderTime::ToBarTime(order.m_firstDate));
        high = static_cast<double>(CLoaderTime::ToBarTime(order.m_lastDate));
    }
    const double d = earliest - low;
    if (high <= low || d < 0) {
        return 100;
    }
    const double percent = 100.0 - std::round(100.0 * d / (high - low));
    return static_cast<std::int32_t>(std::clamp(percent, 0.0, 100.0));
}

std::size_t CBarSequence::CheckDataSequence(std::deque<SIBBar>& bars, bool reverse, CLoaderLog* log)
{
    if (bars.size() < 2) {
        return 0;
    }
    std::size_t kept = 1;  // bars[0 .. kept) stay; bars[kept - 1] is the predecessor
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const SIBBar& before = bars[kept - 1];
        const bool outOfOrder = reverse ? bars[i].time > before.time : bars[i].time < before.time;
        if (!outOfOrder) {
            bars[kept++] = bars[i];
            continue;
        }
        if (log != nullptr && log->IsTracing()) {
            log->Trace("CheckDataSequence",
                       std::string(reverse ? "Reverse: tIndex==" : "Not reverse: bIndex==") + std::to_string(i) +
                           "; Date: " + BarDate(bars[i]) + "tIndex-1==" + std::to_string(kept - 1) + "; Date: " +
                           BarDate(before) +
                           (reverse ? "Date at tIndex> Date at tIndex-1: Removing at tIndex"
                                    : "Date at tIndex< Date at tIndex-1: Removing at tIndex"));
        }
    }
    const std::size_t removed = bars.size() - kept;
    bars.resize(kept);
    return removed;
}

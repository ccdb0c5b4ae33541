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

constexpr std::size_t kPumpEvery = 100;

std::string BarDate(const SIBBar& bar)
{
    return CLoaderTime::FromBarTime(bar.time).Format("%d/%m/%Y %H:%M:%S ");
}

void Pump(CLoaderLog& log, std::size_t done)
{
    if (done % kPumpEvery == 0) {
        log.Sink().PumpMessages();
    }
}

void TraceRepeat(CLoaderLog& log, const SIBBar& bar)
{
    if (log.IsTracing()) {
        log.Trace("historicalData", "Skipping bar: " + CLoaderTime::FromBarTime(bar.time).Format("%d/%m/%Y %H:%M:%S") +
                                        ": time stamp already exists");
    }
}

// Takes the bars from `first` on out of `bars`.
std::vector<SIBBar> TakeFrom(std::deque<SIBBar>& bars, std::size_t first, CLoaderLog& log)
{
    std::vector<SIBBar> taken;
    taken.reserve(bars.size() - first);
    for (std::size_t i = first; i < bars.size(); ++i) {
        taken.push_back(bars[i]);
        Pump(log, taken.size());
    }
    bars.erase(bars.begin() + static_cast<std::ptrdiff_t>(first), bars.end());
    return taken;
}

// Sorts one answer by time and keeps the first bar of each time.
std::size_t SortUnique(std::vector<SIBBar>& answer, CLoaderLog& log)
{
    std::stable_sort(answer.begin(), answer.end(), [](const SIBBar& a, const SIBBar& b) { return a.time < b.time; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        if (kept != 0 && answer[kept - 1].time == answer[i].time) {
            TraceRepeat(log, answer[i]);
            continue;
        }
        answer[kept++] = answer[i];
    }
    const std::size_t dropped = answer.size() - kept;
    answer.resize(kept);
    return dropped;
}

bool SameValues(const SIBBar& a, const SIBBar& b)
{
    return a.open == b.open && a.high == b.high && a.low == b.low && a.close == b.close && a.volume == b.volume;
}

// Merges a sorted answer without repeats into the held bars (sorted, without repeats); a time
// held already keeps the held bar. Only the held bars up to the answer's newest time move.
CBarSequence::Merged MergeInto(std::deque<SIBBar>& held, const std::vector<SIBBar>& answer, CLoaderLog& log)
{
    CBarSequence::Merged result;
    if (answer.empty()) {
        return result;
    }
    const auto newer = std::upper_bound(held.begin(), held.end(), answer.back().time,
                                        [](std::uint32_t t, const SIBBar& bar) { return t < bar.time; });
    const std::size_t overlap = static_cast<std::size_t>(newer - held.begin());
    std::vector<SIBBar> merged;
    merged.reserve(answer.size() + overlap);
    std::size_t h = 0;
    for (const SIBBar& bar : answer) {
        while (h < overlap && held[h].time < bar.time) {
            merged.push_back(held[h++]);
        }
        if (h < overlap && held[h].time == bar.time) {
            TraceRepeat(log, bar);
            ++result.repeats;
            result.contradicted += SameValues(held[h], bar) ? 0 : 1;
            continue;
        }
        merged.push_back(bar);
        Pump(log, merged.size());
    }
    while (h < overlap) {
        merged.push_back(held[h++]);
    }
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(overlap));
    held.insert(held.begin(), merged.begin(), merged.end());
    return result;
}

}  // namespace

// A time that comes twice keeps the bar of the first answer. Chunks page back in time, so such a
// time was first seen inside a newer chunk's window and comes again at the newest edge of an
// older chunk's window, which ends at (or, from a broker that answers past the asked end, after)
// the oldest bar held: the bar at a window's edge may be cut short by it, while the first answer
// held it whole. The first bar is also the one the grid and the progress have counted.
CBarSequence::Merged CBarSequence::MergeChunk(SIBRequest& request, CLoaderLog& log)
{
    std::deque<SIBBar>& bars = request.m_bars;
    const std::size_t first = static_cast<std::size_t>(request.m_lastMergedIndex + 1);
    Merged result;
    if (first < bars.size()) {
        std::vector<SIBBar> answer = TakeFrom(bars, first, log);
        const std::size_t repeatsInAnswer = SortUnique(answer, log);
        result = MergeInto(bars, answer, log);
        result.repeats += repeatsInAnswer;
    }
    request.m_lastMergedIndex = static_cast<std::int64_t>(bars.size()) - 1;
    return result;
}

std::uint32_t CBarSequence::Earliest(const std::deque<SIBBar>& bars)
{
    return std::min(bars.front().time, bars.back().time);
}

std::uint32_t CBarSequence::Latest(const std::deque<SIBBar>& bars)
{
    return std::max(bars.front().time, bars.back().time);
}

std::int32_t CBarSequence::Progress(const SIBRequest& request, const SIBLoad& order)
{
    const std::deque<SIBBar>& bars = request.m_bars;
    if (bars.empty()) {
        return 0;
    }
    // Everything in seconds since 1970.
    const double earliest = Earliest(bars);
    const double latest = Latest(bars);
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

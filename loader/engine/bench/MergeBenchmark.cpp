// Merges 1,000,000 one-minute bars arriving as daily chunks from the newest backwards, then runs
// the sequence check over them; prints the time of each step and the peak memory.
#include "loader/engine/BarSequence.h"
#include "loader/records/LoaderLog.h"
#include "loader/records/SIBRequest.h"
#include "loader/records/testing/LoaderFakes.h"

#include <chrono>
#include <cstdio>

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>
static double PeakMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize / 1048576.0;
}
#else
#include <sys/resource.h>
static double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}
#endif

int main()
{
    constexpr std::uint32_t kBars = 1000000;
    constexpr std::uint32_t kChunk = 1440;
    CFakeLoaderClock clock(COleDateTime(2026, 1, 1, 0, 0, 0));
    CFakeLoaderSink sink;
    CLoaderLog log(sink, clock, "%H:%M:%S", false);
    SIBRequest request;

    const auto start = std::chrono::steady_clock::now();
    const std::uint32_t newest = 1700000000;
    for (std::uint32_t done = 0; done < kBars; done += kChunk) {
        const std::uint32_t count = done + kChunk <= kBars ? kChunk : kBars - done;
        const std::uint32_t chunkStart = newest - (done + count) * 60;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t time = chunkStart + i * 60;
            request.m_bars.push_back(SIBBar{time, 1.0, 2.0, 0.5, 1.5, 10});
        }
        CBarSequence::MergeChunk(request, log);
    }
    const auto merged = std::chrono::steady_clock::now();
    const std::size_t removed = CBarSequence::CheckDataSequence(request.m_bars, false, nullptr);
    const auto checked = std::chrono::steady_clock::now();

    using ms = std::chrono::duration<double, std::milli>;
    std::printf("bars held: %zu, removed by the sequence check: %zu\n", request.m_bars.size(), removed);
    std::printf("merge: %.1f ms, sequence check: %.1f ms, peak memory: %.1f MB\n", ms(merged - start).count(),
                ms(checked - merged).count(), PeakMegabytes());
    return request.m_bars.size() == kBars && removed == 0 ? 0 : 1;
}

#include "loader/engine/BarSequence.h"

#include "loader/records/LoaderLog.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"
#include "loader/records/testing/LoaderFakes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::uint32_t> Times(const std::deque<SIBBar>& bars)
{
    std::vector<std::uint32_t> times;
    for (const SIBBar& bar : bars) {
        times.push_back(bar.time);
    }
    return times;
}

void Add(SIBRequest& request, std::initializer_list<std::uint32_t> times)
{
    for (std::uint32_t t : times) {
        request.m_bars.push_back(SIBBar{t, 1, 1, 1, 1, 1});
    }
}

TEST(BarSequenceTest, OlderChunksGoInFrontAndKeepTheArrayAscending)
{
    CFakeLoaderClock clock(COleDateTime(2026, 1, 1, 0, 0, 0));
    CFakeLoaderSink sink;
    CLoaderLog log(sink, clock, "%H:%M:%S", false);
    SIBRequest request;
    Add(request, {500, 600});
    CBarSequence::MergeChunk(request, log);
    EXPECT_EQ(request.m_lastMergedIndex, 1);
    std::initializer_list<std::uint32_t> older = {100, 200, 300};
    Add(request, older);
    CBarSequence::MergeChunk(request, log);
    EXPECT_EQ(Times(request.m_bars), (std::vector<std::uint32_t>{100, 200, 300, 500, 600}));
    EXPECT_EQ(request.m_lastMergedIndex, 4);

    // A long chunk lets the window handle its messages on the way.
    for (std::uint32_t t = 0; t < 250; ++t) {
        request.m_bars.push_back(SIBBar{t / 10, 1, 1, 1, 1, 1});
    }
    CBarSequence::MergeChunk(request, log);
    EXPECT_EQ(sink.m_pumps, 2);
    EXPECT_EQ(request.m_bars.front().time, 0u);
    EXPECT_EQ(request.m_bars.back().time, 600u);
}

// Whatever window the broker answered, the bars held stay in time order with each time once;
// a time that comes again keeps the bar that came first.
TEST(BarSequenceTest, AMergeKeepsEachTimeOnceInOrderAndTheBarThatCameFirst)
{
    CFakeLoaderClock clock(COleDateTime(2026, 1, 1, 0, 0, 0));
    CFakeLoaderSink sink;
    CLoaderLog log(sink, clock, "%H:%M:%S", true);
    SIBRequest request;
    Add(request, {100, 200, 300, 400});
    EXPECT_EQ(CBarSequence::MergeChunk(request, log).repeats, 0u);
    const struct {
        std::uint32_t time;
        std::int32_t volume;
    } answer[] = {{350, 2}, {150, 2}, {250, 2}, {200, 2}, {50, 2}, {50, 3}, {450, 2}};
    for (const auto& bar : answer) {
        request.m_bars.push_back(SIBBar{bar.time, 1, 1, 1, 1, bar.volume});
    }
    const CBarSequence::Merged merged = CBarSequence::MergeChunk(request, log);
    EXPECT_EQ(merged.repeats, 2u);
    EXPECT_EQ(merged.contradicted, 1u) << "200 came again with another volume; 50 twice in one answer is no contradiction";
    EXPECT_EQ(Times(request.m_bars), (std::vector<std::uint32_t>{50, 100, 150, 200, 250, 300, 350, 400, 450}));
    EXPECT_EQ(request.m_bars[0].volume, 2) << "the first of two bars of one answer stays";
    EXPECT_EQ(request.m_bars[3].volume, 1) << "the bar held stays";
    EXPECT_EQ(request.m_lastMergedIndex, 8);
    EXPECT_EQ(std::count_if(sink.m_traces.begin(), sink.m_traces.end(),
                            [](const std::string& t) { return t.find("time stamp already exists") != std::string::npos; }),
              2);
}

TEST(BarSequenceTest, ProgressIsMeasuredInSecondsAndNeverDividesByZero)
{
    SIBLoad order(COleDateTime(2026, 1, 10, 0, 0, 0));
    SIBRequest request;
    EXPECT_EQ(CBarSequence::Progress(request, order), 0);

    order.m_rangeType = 0;
    order.m_daysBack = 2;
    Add(request, {86400 * 10, 86400 * 11});
    // Latest minus two days is day 9; the oldest bar (day 10) covers half the span.
    EXPECT_EQ(CBarSequence::Progress(request, order), 50);
    order.m_daysBack = 0;
    EXPECT_EQ(CBarSequence::Progress(request, order), 100);

    order.m_rangeType = 1;
    order.m_firstDate = COleDateTime(2026, 1, 1, 0, 0, 0);
    order.m_lastDate = order.m_firstDate;
    EXPECT_EQ(CBarSequence::Progress(request, order), 100);
}

TEST(BarSequenceTest, SequenceCheckRemovesBarsOutOfOrderAgainstTheLastKept)
{
    std::deque<SIBBar> bars;
    for (std::uint32_t t : {10, 20, 5, 15, 20, 30, 25}) {
        bars.push_back(SIBBar{t, 1, 1, 1, 1, 1});
    }
    std::deque<SIBBar> reverse = bars;
    EXPECT_EQ(CBarSequence::CheckDataSequence(bars, false, nullptr), 3u);
    EXPECT_EQ(Times(bars), (std::vector<std::uint32_t>{10, 20, 20, 30}));
    EXPECT_EQ(CBarSequence::CheckDataSequence(reverse, true, nullptr), 5u);
    EXPECT_EQ(Times(reverse), (std::vector<std::uint32_t>{10, 5}));
}

}  // namespace

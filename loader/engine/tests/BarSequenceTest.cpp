#include "loader/engine/BarSequence.h"

#include "loader/records/LoaderLog.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"
#include "loader/records/testing/LoaderFakes.h"

#include <gtest/gtest.h>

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

TEST(BarSequenceTest, DuplicatesAreFoundOnlyAmongTheFirstFiveBars)
{
    SIBRequest request;
    Add(request, {10, 20, 30, 40, 50, 60});
    EXPECT_TRUE(CBarSequence::HasTimeAtFront(request.m_bars, 10));
    EXPECT_TRUE(CBarSequence::HasTimeAtFront(request.m_bars, 50));
    EXPECT_FALSE(CBarSequence::HasTimeAtFront(request.m_bars, 60));
    EXPECT_FALSE(CBarSequence::HasTimeAtFront(request.m_bars, 15));
    EXPECT_FALSE(CBarSequence::HasTimeAtFront(std::deque<SIBBar>(), 10));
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

// Loss and delay of the simulator's stamped trades as a charting client measures them.
#include "neighbours/chart-client/StampedTradeStats.h"
#include "neighbours/tws-simulator/SimStamp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StampedTrade {
    const char* symbol;
    long long step;
    std::uint32_t stamp;
    std::uint32_t receivedAt;
};

CStampedTradeStats Measure(const std::vector<StampedTrade>& trades)
{
    CStampedTradeStats stats;
    for (const StampedTrade& t : trades) {
        stats.OnTrade(t.symbol, CSimStamp::SequencePrice(t.step), t.stamp, t.receivedAt);
    }
    return stats;
}

}  // namespace

TEST(StampedTradeStats, JumpsInASymbolsStepCountAreLostTradesRepeatsAreNot)
{
    struct Case {
        const char* name;
        std::vector<StampedTrade> trades;
        unsigned long long lost;
        unsigned long long repeated;
    };
    const Case cases[] = {
        {"every step, two symbols interleaved", {{"A", 5, 0, 1}, {"B", 70, 0, 1}, {"A", 6, 0, 1}, {"B", 71, 0, 1}}, 0, 0},
        {"the first trade of a symbol sets its count", {{"A", 500, 0, 1}, {"A", 501, 0, 1}}, 0, 0},
        {"three steps missing", {{"A", 1, 0, 1}, {"A", 5, 0, 1}}, 3, 0},
        {"the count wraps at its modulus", {{"A", 9998, 0, 1}, {"A", 9999, 0, 1}, {"A", 10000, 0, 1}, {"A", 10002, 0, 1}}, 1, 0},
        {"a repeat and a step back", {{"A", 7, 0, 1}, {"A", 7, 0, 1}, {"A", 6, 0, 1}, {"A", 8, 0, 1}}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CStampedTradeStats stats = Measure(c.trades);
        EXPECT_EQ(stats.GetTrades(), c.trades.size());
        EXPECT_EQ(stats.GetLost(), c.lost);
        EXPECT_EQ(stats.GetRepeated(), c.repeated);
    }
}

TEST(StampedTradeStats, DelaysAreTakenAcrossTheClocksWrapAndMergeOverClients)
{
    // Delays 100 to 1000 us in steps of 100; the last stamp lies just before the 31-bit wrap.
    std::vector<StampedTrade> trades;
    for (int i = 1; i <= 9; ++i) {
        trades.push_back({"A", i, 1000, static_cast<std::uint32_t>(1000 + 100 * i)});
    }
    trades.push_back({"A", 10, CSimStamp::kMask - 499, 500});
    CStampedTradeStats first = Measure(trades);
    EXPECT_EQ(first.DelayQuantile(0.5), 600u);
    EXPECT_EQ(first.DelayQuantile(0.99), 1000u);
    EXPECT_EQ(first.DelayQuantile(0.0), 100u);

    CStampedTradeStats second = Measure({{"B", 1, 0, 5000}, {"B", 3, 0, 6000}});
    first.Merge(second);
    EXPECT_EQ(first.GetTrades(), 12u);
    EXPECT_EQ(first.GetLost(), 1u);
    EXPECT_EQ(first.GetSymbolCount(), 2u);
    EXPECT_EQ(first.DelayQuantile(0.99), 6000u);

    CStampedTradeStats none;
    EXPECT_EQ(none.DelayQuantile(0.5), 0u);
}

TEST(StampedTradeStats, PricesThatAreNoStepCountAreSetApart)
{
    CStampedTradeStats stats;
    stats.OnTrade("A", 42.17, 0, 10);
    stats.OnTrade("A", 499.99, 0, 10);
    stats.OnTrade("A", 1100.00, 0, 10);
    EXPECT_EQ(stats.GetTrades(), 0u);
    EXPECT_EQ(stats.GetUnstamped(), 3u);
}

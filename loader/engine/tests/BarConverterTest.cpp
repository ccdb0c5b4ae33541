#include "loader/engine/BarConverter.h"

#include "loader/records/SIBLoad.h"

#include <gtest/gtest.h>

namespace {

TEST(BarConverterTest, TicksFromABarFollowTheTickVolumeOption)
{
    const SIBBar bar{100, 1.0, 2.0, 0.5, 1.5, 3};
    const struct {
        std::uint32_t tickVol;
        std::vector<std::pair<double, int>> ticks;
    } cases[] = {
        {2, {{1.0, 1}, {2.0, 1}, {0.5, 1}, {1.5, 3}}},
        {1, {{1.5, 3}}},
        {0, {{1.0, 0}, {2.0, 0}, {0.5, 0}, {1.5, 3}}},
    };
    for (const auto& c : cases) {
        std::deque<SIBBar> out;
        EXPECT_EQ(CBarConverter::AppendTicks(bar, c.tickVol, out), static_cast<int>(c.ticks.size()));
        ASSERT_EQ(out.size(), c.ticks.size()) << c.tickVol;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].time, 100u);
            EXPECT_EQ(out[i].open, c.ticks[i].first);
            EXPECT_EQ(out[i].close, c.ticks[i].first);
            EXPECT_EQ(out[i].volume, c.ticks[i].second);
        }
    }
    std::deque<SIBBar> out;
    CBarConverter::AppendTicks(SIBBar{1, 1, 1, 1, 1, 9}, 2, out);
    EXPECT_EQ(out.back().volume, 3);  // 9 / 4 = 2 each, the close takes the rest
}

TEST(BarConverterTest, PriceFactorsNeverDivideByZero)
{
    SIBLoad order(COleDateTime(2026, 1, 1, 0, 0, 0));
    SIBBar bar{0, 2.0, 4.0, 1.0, 2.0, 0};
    order.m_multiplyPrices = 1;
    order.m_multiplier = 3.0;
    CBarConverter::ApplyPriceFactors(order, bar);
    EXPECT_EQ(bar.high, 12.0);

    order.m_multiplyPrices = 0;
    order.m_dividePrices = 1;
    order.m_divisor = 0.0;
    CBarConverter::ApplyPriceFactors(order, bar);
    EXPECT_EQ(bar.open, 0.0);
    EXPECT_EQ(bar.high, 0.0);

    order.m_dividePrices = 0;
    order.m_invertPrices = 1;
    order.m_numerator = 10.0;
    bar = SIBBar{0, 2.0, 4.0, 0.0, 2.0, 0};
    CBarConverter::ApplyPriceFactors(order, bar);
    EXPECT_EQ(bar.open, 0.0);
    EXPECT_EQ(bar.high, 0.0);
    bar = SIBBar{0, 2.0, 4.0, 1.0, 2.0, 0};
    CBarConverter::ApplyPriceFactors(order, bar);
    EXPECT_EQ(bar.high, 2.5);
    EXPECT_EQ(CBarConverter::CleanVolume(-1), 0);
}

TEST(BarConverterTest, BarTimesMustBeNumbersOrDays)
{
    std::uint32_t seconds = 7;
    EXPECT_TRUE(CBarConverter::ParseIntradayTime("1425650400", seconds));
    EXPECT_EQ(seconds, 1425650400u);
    for (const char* bad : {"", "abc", "12a", "-5", " 12", "4294967296", "20150306  10:00:00"}) {
        EXPECT_FALSE(CBarConverter::ParseIntradayTime(bad, seconds)) << bad;
    }
    COleDateTime day;
    ASSERT_TRUE(CBarConverter::ParseDailyDate("20150306", day));
    EXPECT_EQ(day.Format("%Y-%m-%d %H:%M:%S"), "2015-03-06 12:00:00");
    for (const char* bad : {"2015", "2015030", "2015x306", "20151306", "20150230"}) {
        EXPECT_FALSE(CBarConverter::ParseDailyDate(bad, day)) << bad;
    }
    EXPECT_FALSE(CBarConverter::ToBarTime(COleDateTime(1960, 1, 1, 0, 0, 0), seconds));
}

}  // namespace

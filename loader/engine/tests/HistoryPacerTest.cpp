#include "loader/engine/HistoryPacer.h"
#include "loader/records/LoaderSettings.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(HistoryPacerTest, IntervalIsNeverBelowFiveSeconds)
{
    CHistoryPacer pacer;
    pacer.SetInterval(3000);
    EXPECT_EQ(pacer.GetInterval(), 5000u);
    EXPECT_TRUE(pacer.CanSend(0));
    pacer.Record(0);
    EXPECT_FALSE(pacer.CanSend(4999));
    EXPECT_TRUE(pacer.CanSend(5000));
    pacer.SetInterval(5999);
    EXPECT_FALSE(pacer.CanSend(5998));
    EXPECT_TRUE(pacer.CanSend(5999));
}

TEST(HistoryPacerTest, NoMoreThanSixtyRequestsInTenMinutes)
{
    CHistoryPacer pacer;
    pacer.SetInterval(5000);
    std::uint64_t now = 0;
    for (int i = 0; i < 60; ++i, now += 5000) {
        ASSERT_TRUE(pacer.CanSend(now)) << i;
        pacer.Record(now);
    }
    // 60 went out from 0 to 295 s; the next may go once the first leaves the window.
    EXPECT_FALSE(pacer.CanSend(599999));
    EXPECT_TRUE(pacer.CanSend(600000));
    // A double-weight request needs two free places.
    pacer.Record(600000);
    EXPECT_FALSE(pacer.CanSend(605000, 2));
    EXPECT_TRUE(pacer.CanSend(610000, 2));
}

TEST(HistoryPacerTest, ScaleShortensTheFloorAndTheWindowAlike)
{
    CHistoryPacer pacer;
    pacer.SetInterval(3000);  // raised to 5 s, then scaled to 50 ms
    pacer.SetScale(0.01);
    std::uint64_t now = 0;
    for (int i = 0; i < 60; ++i, now += 50) {
        ASSERT_TRUE(pacer.CanSend(now)) << i;
        pacer.Record(now);
        EXPECT_FALSE(pacer.CanSend(now + 49)) << i;
    }
    EXPECT_FALSE(pacer.CanSend(5999));
    EXPECT_TRUE(pacer.CanSend(6000));
}

TEST(HistoryPacerTest, AnIdenticalRequestWaitsOutTheBrokersFifteenSecondsAndOthersDoNot)
{
    CHistoryPacer pacer;
    pacer.SetInterval(5000);
    pacer.Record(0, 1, "ES 20260306 21:00:00 GMT 5 D");
    pacer.Record(5000, 1, "ES 20260301 21:00:00 GMT 5 D");
    const struct {
        std::uint64_t now;
        const char* identity;
        bool allowed;
    } cases[] = {
        {10000, "ES 20260306 21:00:00 GMT 5 D", false},
        {10000, "ES 20260306 21:00:00 GMT 4 D", true},
        {15001, "ES 20260306 21:00:00 GMT 5 D", false},  // the broker's 15 s and room for the way
        {16000, "ES 20260306 21:00:00 GMT 5 D", true},
        {16000, "ES 20260301 21:00:00 GMT 5 D", false},
        {21000, "ES 20260301 21:00:00 GMT 5 D", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pacer.CanRepeat(c.now, c.identity), c.allowed) << c.now << " " << c.identity;
    }
    // The broker's 15 s are scaled like every other span; the second for the way there is not,
    // or a simulator's scaled hold would be missed by a few milliseconds.
    CHistoryPacer scaled;
    scaled.SetScale(0.1);
    scaled.Record(0, 1, "X");
    EXPECT_FALSE(scaled.CanRepeat(2499, "X"));
    EXPECT_TRUE(scaled.CanRepeat(2500, "X"));
}

TEST(HistoryPacerTest, ScaleOutsideItsRangeLeavesTheBrokersPacing)
{
    // A scale is only ever a shortening: one above 1 would make the loader slower than the broker
    // asks, one of 0 or below (or not a number) would let it outrun the broker.
    const double scales[] = {0.0, -1.0, 1.000001, 2.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double scale : scales) {
        SCOPED_TRACE(scale);
        CHistoryPacer pacer;
        pacer.SetInterval(5000);
        pacer.SetScale(scale);
        pacer.Record(0, 1, "X");
        EXPECT_FALSE(pacer.CanSend(4999));
        EXPECT_TRUE(pacer.CanSend(5000));
        EXPECT_FALSE(pacer.CanRepeat(15999, "X"));
        EXPECT_TRUE(pacer.CanRepeat(16000, "X"));
        // The broker's ten minutes, no shorter and no longer.
        for (std::uint64_t now = 5000; now < 5000 * 60; now += 5000) {
            pacer.Record(now);
        }
        EXPECT_FALSE(pacer.CanSend(599999));
        EXPECT_TRUE(pacer.CanSend(600000));
    }
}

TEST(LoaderSettingsPacingScale, OnlyAPlainNumberInRangeShortensPacing)
{
    const struct {
        const char* text;
        double scale;
    } cases[] = {
        {nullptr, 1.0}, {"", 1.0}, {"0.05", 0.05}, {"1", 1.0}, {"0.0001", 0.0001}, {"0", 1.0},
        {"0.00001", 1.0}, {"5", 1.0}, {"-0.5", 1.0}, {"0.5s", 1.0}, {"nan", 1.0}, {"abc", 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(CLoaderSettings::PacingScaleFrom(c.text), c.scale) << (c.text ? c.text : "(unset)");
    }
}

}  // namespace

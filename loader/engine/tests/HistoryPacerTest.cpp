#include "loader/engine/HistoryPacer.h"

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

}  // namespace

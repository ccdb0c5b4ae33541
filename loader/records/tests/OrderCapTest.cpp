#include "loader/records/OrderCap.h"

#include "loader/records/SIBLoad.h"

#include <gtest/gtest.h>

namespace {

SIBLoad OrderOf(std::uint32_t types)
{
    SIBLoad order(COleDateTime(2026, 3, 2, 12, 0, 0));
    order.m_dataTypes = types;
    return order;
}

TEST(OrderCapTest, AnOrderCountsOneRequestPerDataType)
{
    const struct {
        std::uint32_t types;
        std::size_t requests;
    } cases[] = {
        {SIBLoad::kTicks, 1},
        {SIBLoad::kDaily, 1},
        {SIBLoad::kOneMinute | SIBLoad::kDaily, 2},
        {SIBLoad::kAllTypes, 4},
        {0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(COrderCap::Requests(OrderOf(c.types)), c.requests) << c.types;
    }
}

TEST(OrderCapTest, AnOrderThatWouldPassTheCapIsRefusedWholeAndASmallerOneStillFits)
{
    COrderCap cap(COrderCap::kMaxRequests - 3);
    EXPECT_FALSE(cap.Take(OrderOf(SIBLoad::kAllTypes)));
    EXPECT_EQ(cap.Held(), COrderCap::kMaxRequests - 3);
    EXPECT_TRUE(cap.Take(OrderOf(SIBLoad::kTicks | SIBLoad::kOneMinute | SIBLoad::kDaily)));
    EXPECT_EQ(cap.Held(), COrderCap::kMaxRequests);
    EXPECT_FALSE(cap.Take(OrderOf(SIBLoad::kDaily)));

    // Counted from nothing, single-type orders fill it to the last one.
    COrderCap empty;
    std::size_t taken = 0;
    while (empty.Take(OrderOf(SIBLoad::kDaily))) {
        ++taken;
    }
    EXPECT_EQ(taken, COrderCap::kMaxRequests);

    // A count already past the cap (a loader that held more before) takes nothing.
    COrderCap over(COrderCap::kMaxRequests + 5);
    EXPECT_FALSE(over.Take(OrderOf(SIBLoad::kDaily)));
}

}  // namespace

#include "loader/records/OrderAnswer.h"

#include <gtest/gtest.h>

namespace {

// An older loader answers every message with 0, and window procedures often with 1: neither may
// read as a refusal, nor may any of our answers be mistaken for another.
TEST(OrderAnswerTest, OrderAnswersAreDistinctFromWhatOlderLoadersReturn)
{
    for (std::uint64_t legacy : {0ull, 1ull, 0xFFFFFFFFull, 0x464E4B00ull, 0x464E4B05ull}) {
        EXPECT_FALSE(OrderAnswer::IsKnown(legacy)) << legacy;
        EXPECT_FALSE(OrderAnswer::IsRefusal(legacy)) << legacy;
    }
    EXPECT_TRUE(OrderAnswer::IsKnown(OrderAnswer::kTaken));
    EXPECT_FALSE(OrderAnswer::IsRefusal(OrderAnswer::kTaken));
    for (std::uint32_t refusal :
         {OrderAnswer::kRefusedFull, OrderAnswer::kRefusedUnreadable, OrderAnswer::kRefusedLongName}) {
        EXPECT_TRUE(OrderAnswer::IsRefusal(refusal)) << refusal;
        // A 64-bit result carries the answer in its low half.
        EXPECT_TRUE(OrderAnswer::IsRefusal(std::uint64_t{refusal})) << refusal;
    }
}

}  // namespace

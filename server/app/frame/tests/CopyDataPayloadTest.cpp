// WM_COPYDATA blocks are copied by value within their declared size.
#include "server/app/frame/CopyDataPayload.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CopyDataPayload, TextStopsAtTheFirstNulOrTheBlockSize)
{
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(CCopyDataPayload::Text(unterminated, 3), "abc");
    EXPECT_EQ(CCopyDataPayload::Text("ab\0cd", 5), "ab");
    EXPECT_EQ(CCopyDataPayload::Text(nullptr, 0), "");
    EXPECT_EQ(CCopyDataPayload::Text(nullptr, 8), std::nullopt);
    EXPECT_EQ(CCopyDataPayload::Text(unterminated, 4, 3), std::nullopt);
}

TEST(CopyDataPayload, BytesAreACopyAndTheCapHolds)
{
    std::vector<std::uint8_t> block(CCopyDataPayload::kMaxBytes + 1, 7);
    EXPECT_EQ(CCopyDataPayload::Bytes(block.data(), block.size()), std::nullopt);
    const auto copy = CCopyDataPayload::Bytes(block.data(), CCopyDataPayload::kMaxBytes);
    ASSERT_TRUE(copy);
    block[0] = 9;  // the sender's memory changes after the message
    EXPECT_EQ((*copy)[0], 7);
    EXPECT_EQ(copy->size(), CCopyDataPayload::kMaxBytes);
}

TEST(CopyDataPayload, DwordNeedsExactlyFourBytes)
{
    const std::uint8_t bytes[5] = {0x04, 0x03, 0x02, 0x01, 0xFF};
    EXPECT_EQ(CCopyDataPayload::Dword(bytes, 4), 0x01020304u);
    EXPECT_EQ(CCopyDataPayload::Dword(bytes, 5), std::nullopt);
    EXPECT_EQ(CCopyDataPayload::Dword(bytes, 3), std::nullopt);
    EXPECT_EQ(CCopyDataPayload::Dword(nullptr, 4), std::nullopt);
}

}  // namespace

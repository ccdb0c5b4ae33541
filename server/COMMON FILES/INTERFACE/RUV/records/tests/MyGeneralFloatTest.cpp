#include "server/COMMON FILES/INTERFACE/RUV/records/MyGeneralFloat.h"

#include "framework/afx/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

MYGENERALFLOAT Filled()
{
    MYGENERALFLOAT quote;
    quote.symbol = "EUR.USD";
    quote.clientSocket = 0x1C4;
    for (std::size_t i = 0; i < quote.block.size(); ++i) {
        quote.block[i] = static_cast<std::uint8_t>(3 * i);
    }
    return quote;
}

std::vector<std::uint8_t> Store(MYGENERALFLOAT quote)
{
    CArchive ar;
    EXPECT_TRUE(quote.Serialize(ar));
    EXPECT_EQ(ar.GetBuffer().size(), quote.GetArchiveSize());
    return ar.GetBuffer();
}

TEST(MyGeneralFloat, ArchiveFormAndRoundTrip)
{
    const MYGENERALFLOAT source = Filled();
    const std::vector<std::uint8_t> bytes = Store(source);
    ASSERT_EQ(bytes.size(), 8u + 4u + 4u + 168u);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[8], 0xC4);
    EXPECT_EQ(bytes[9], 0x01);
    EXPECT_EQ(bytes[12], 168);
    EXPECT_EQ(bytes[13], 0);
    EXPECT_EQ(bytes[16 + 5], 15);

    MYGENERALFLOAT target;
    CArchive in(bytes.data(), bytes.size());
    ASSERT_TRUE(target.Serialize(in));
    EXPECT_EQ(target.symbol, source.symbol);
    EXPECT_EQ(target.clientSocket, source.clientSocket);
    EXPECT_EQ(target.block, source.block);
}

TEST(MyGeneralFloat, OtherBlockLengthsAndTruncationFail)
{
    std::vector<std::uint8_t> bytes = Store(Filled());
    for (std::uint8_t length : {0, 167, 169}) {
        std::vector<std::uint8_t> changed = bytes;
        changed[12] = length;
        MYGENERALFLOAT target;
        CArchive in(changed.data(), changed.size());
        EXPECT_FALSE(target.Serialize(in)) << int(length);
    }
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        MYGENERALFLOAT target;
        CArchive in(bytes.data(), length);
        EXPECT_FALSE(target.Serialize(in)) << length;
    }
}

}  // namespace

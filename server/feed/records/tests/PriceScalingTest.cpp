#include "server/feed/records/MyGeneralDword.h"
#include "server/feed/records/PriceScaling.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

struct ScalingCase {
    double value;
    int decimals;
    bool accepted;
    std::int32_t mantissa;
    std::uint32_t divisor;
};

class Double2DwordTable : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(Double2DwordTable, GivesTheLargestDecimalsThatFitWithTrailingZerosDropped)
{
    const ScalingCase& c = GetParam();
    std::int32_t mantissa = -7;
    std::uint32_t divisor = 7;
    EXPECT_EQ(Double2Dword(&c.value, &mantissa, &divisor, c.decimals), c.accepted);
    EXPECT_EQ(mantissa, c.mantissa);
    EXPECT_EQ(divisor, c.divisor);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, Double2DwordTable,
    ::testing::Values(ScalingCase{0.0, 5, true, 0, 1}, ScalingCase{-0.0, 5, true, 0, 1},
                      ScalingCase{-1.5, 5, true, -15, 10}, ScalingCase{1.25, 5, true, 125, 100},
                      ScalingCase{1.5, 5, true, 15, 10}, ScalingCase{37.0, 5, true, 37, 1},
                      ScalingCase{0.000004, 5, true, 0, 1}, ScalingCase{0.05, 5, true, 5, 100},
                      ScalingCase{12345.678901, 5, true, 123456789, 10000},
                      ScalingCase{120.0, 0, true, 120, 1}, ScalingCase{1.26, 1, true, 13, 10},
                      // Trailing zeros stay once the divisor is 1.
                      ScalingCase{1e9, 5, true, 1000000000, 1},
                      ScalingCase{-2147483648.0, 5, true, INT32_MIN, 1},
                      ScalingCase{2147483647.0, 5, true, INT32_MAX, 1},
                      // Rounding carries past the 32-bit limit: one decimal fewer.
                      ScalingCase{214748364.76, 1, true, 214748365, 1},
                      // Not representable even with divisor 1, or not a number: rejected.
                      ScalingCase{3e9, 5, false, 0, 0}, ScalingCase{2147483647.6, 0, false, 0, 0},
                      ScalingCase{-3e9, 5, false, 0, 0}, ScalingCase{kNaN, 5, false, 0, 0},
                      ScalingCase{kInf, 5, false, 0, 0}, ScalingCase{-kInf, 5, false, 0, 0}));

TEST(Double2Dword, NullPointersAreRefused)
{
    const double value = 1.5;
    std::int32_t mantissa = 0;
    std::uint32_t divisor = 0;
    EXPECT_FALSE(Double2Dword(nullptr, &mantissa, &divisor, 5));
    EXPECT_FALSE(Double2Dword(&value, nullptr, &divisor, 5));
    EXPECT_FALSE(Double2Dword(&value, &mantissa, nullptr, 5));
}

TEST(GetPriceScaleCode, CodesOfEveryDivisorAndNoneOtherwise)
{
    const std::pair<std::uint32_t, int> codes[] = {{1, 101},    {2, 102},     {4, 103},     {8, 104},  {10, 105},
                                                   {16, 106},   {32, 107},    {64, 108},    {100, 109}, {1000, 110},
                                                   {10000, 111}, {100000, 112}, {128, 113}, {256, 114}};
    for (const auto& [divisor, code] : codes) {
        EXPECT_EQ(GetPriceScaleCode(divisor), code) << divisor;
    }
    for (std::uint32_t divisor : {0u, 3u, 1001u, 1000000u}) {
        EXPECT_EQ(GetPriceScaleCode(divisor), 0) << divisor;
    }
}

// A float quote block with every byte numbered, so each copied range can be traced back.
class FloatQuoteBlock : public ::testing::Test {
protected:
    FloatQuoteBlock()
    {
        for (std::size_t i = 0; i < block.size(); ++i) {
            block[i] = static_cast<std::uint8_t>(i + 1);
        }
        for (int i = 0; i < kFloatQuotePriceCount; ++i) {
            SetPrice(i, 0.0);
        }
    }

    void SetPrice(int index, double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int b = 0; b < 8; ++b) {
            block[8 + 8 * static_cast<std::size_t>(index) + static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(bits >> (8 * b));
        }
    }

    std::array<std::uint8_t, kFloatQuoteBlockSize> block{};
    MYGENERALDWORD record;
};

TEST_F(FloatQuoteBlock, PricesShareTheFinestDivisor)
{
    SetPrice(0, 1.5);
    SetPrice(1, 1.25);
    SetPrice(2, -3.0);
    ASSERT_TRUE(GFLOAT2INTLONG(block.data(), &record));
    EXPECT_EQ(record.GetPrice(0), 150);
    EXPECT_EQ(record.GetPrice(1), 125);
    EXPECT_EQ(record.GetPrice(2), -300);
    EXPECT_EQ(record.GetPrice(9), 0);
    EXPECT_EQ(record.bytes[84], 109);
    EXPECT_EQ(record.bytes[85], 109);
}

TEST_F(FloatQuoteBlock, AllZeroPricesGiveCode101)
{
    ASSERT_TRUE(GFLOAT2INTLONG(block.data(), &record));
    for (int i = 0; i < MYGENERALDWORD::kPriceCount; ++i) {
        EXPECT_EQ(record.GetPrice(i), 0);
    }
    EXPECT_EQ(record.bytes[84], 101);
    EXPECT_EQ(record.bytes[85], 101);
}

TEST_F(FloatQuoteBlock, CopiesEveryCarriedByteToItsPlace)
{
    record.bytes.fill(0xEE);
    ASSERT_TRUE(GFLOAT2INTLONG(block.data(), &record));
    const auto& out = record.bytes;
    auto expectCopied = [&](std::size_t target, std::size_t source, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) {
            EXPECT_EQ(out[target + i], block[source + i]) << "target offset " << target + i;
        }
    };
    auto expectZero = [&](std::size_t target, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) {
            EXPECT_EQ(out[target + i], 0) << "target offset " << target + i;
        }
    };
    expectCopied(0, 0, 8);
    expectCopied(48, 88, 20);
    expectCopied(68, 108, 16);
    expectCopied(86, 126, 1);
    expectCopied(87, 127, 7);
    expectCopied(94, 134, 2);
    expectCopied(96, 136, 10);
    expectCopied(106, 146, 4);
    expectCopied(110, 150, 4);
    expectCopied(114, 154, 2);
    expectCopied(116, 156, 1);
    expectCopied(117, 157, 1);
    expectCopied(118, 158, 2);
    expectCopied(120, 160, 1);
    expectCopied(121, 161, 7);
    expectZero(128, 9);
    expectCopied(137, 127, 5);  // bytes 87-91 of the record
    expectCopied(142, 132, 2);  // bytes 92-93 of the record
    expectZero(144, 58);
}

TEST_F(FloatQuoteBlock, UnrepresentablePricesGoOutAsZeroWithoutSteeringTheDivisor)
{
    SetPrice(0, std::numeric_limits<double>::quiet_NaN());
    SetPrice(1, 1.25);
    SetPrice(2, 3e9);
    SetPrice(3, std::numeric_limits<double>::infinity());
    ASSERT_TRUE(GFLOAT2INTLONG(block.data(), &record));
    EXPECT_EQ(record.GetPrice(0), 0);
    EXPECT_EQ(record.GetPrice(1), 125);
    EXPECT_EQ(record.GetPrice(2), 0);
    EXPECT_EQ(record.GetPrice(3), 0);
    EXPECT_EQ(record.bytes[84], 109);
}

TEST_F(FloatQuoteBlock, ALargePriceCoarsensTheDivisorInsteadOfWrapping)
{
    // 2e9 only fits with divisor 1; 1.25 then loses its decimals.
    SetPrice(0, 1.25);
    SetPrice(1, 2e9);
    SetPrice(2, 20000.5);
    ASSERT_TRUE(GFLOAT2INTLONG(block.data(), &record));
    EXPECT_EQ(record.GetPrice(0), 1);
    EXPECT_EQ(record.GetPrice(1), 2000000000);
    EXPECT_EQ(record.GetPrice(2), 20000);
    EXPECT_EQ(record.bytes[84], 101);

    // 0.12345 needs divisor 100000, but 30000 only fits up to 10000.
    SetPrice(0, 30000.0);
    SetPrice(1, 0.12345);
    SetPrice(2, 0.0);
    ASSERT_TRUE(GFLOAT2INTLONG(block.data(), &record));
    EXPECT_EQ(record.GetPrice(0), 300000000);
    EXPECT_EQ(record.GetPrice(1), 1234);
    EXPECT_EQ(record.bytes[84], 111);
}

TEST_F(FloatQuoteBlock, NullPointersFail)
{
    EXPECT_FALSE(GFLOAT2INTLONG(nullptr, &record));
    EXPECT_FALSE(GFLOAT2INTLONG(block.data(), nullptr));
}

}  // namespace

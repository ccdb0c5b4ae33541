#include "loader/records/SIBLoad.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace {

namespace L = SIBLoadLayout;

using Raw = std::array<std::uint8_t, SIBLoad::kSize>;

std::uint32_t U32At(const Raw& raw, std::size_t offset)
{
    return raw[offset] | raw[offset + 1] << 8 | raw[offset + 2] << 16 | static_cast<std::uint32_t>(raw[offset + 3]) << 24;
}

double DoubleAt(const Raw& raw, std::size_t offset)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits |= static_cast<std::uint64_t>(raw[offset + i]) << (8 * i);
    }
    return std::bit_cast<double>(bits);
}

std::string TextAt(const Raw& raw, std::size_t offset) { return reinterpret_cast<const char*>(raw.data() + offset); }

void PutU32(Raw& raw, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        raw[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void PutDouble(Raw& raw, std::size_t offset, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        raw[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

SIBLoad SampleOrder()
{
    SIBLoad order(COleDateTime(2026, 12, 13, 14, 5, 9));
    order.m_useRTH = 1;
    order.m_rangeType = 1;
    order.m_forceTrades = 1;
    order.m_multiplyPrices = 1;
    order.m_dividePrices = 1;
    order.m_invertPrices = 1;
    order.m_multiplier = 2.5;
    order.m_divisor = 4.0;
    order.m_numerator = 100.0;
    order.m_convertZone = 1;
    order.m_addTimeOffset = 1;
    order.m_timeOffset = -3600;
    order.m_textLayout = 0;
    order.m_timeZone = "Eastern Standard Time";
    order.m_separator = ";";
    order.m_decimals = 2;
    order.m_exportMode = SIBLoad::kTextAndDirect;
    order.m_dataTypes = SIBLoad::kOneMinute | SIBLoad::kDaily;
    order.m_daysBack = 7;
    order.m_dataKind = "MIDPOINT";
    order.m_symbolName = "ES";
    order.m_strike = 4125.5;
    order.m_contractSymbol = "ES";
    order.m_exchange = "GLOBEX";
    order.m_expiry = "202703";
    order.m_secType = "FUT";
    order.m_right = "C";
    order.m_currency = "USD";
    order.m_localSymbol = "ESH7";
    order.m_multiplierText = "50";
    return order;
}

TEST(SIBLoadTest, DefaultsLandAtTheirOffsets)
{
    const COleDateTime now(2026, 3, 6, 10, 0, 0);
    const Raw raw = SIBLoad(now).ToBytes();
    EXPECT_EQ(U32At(raw, 0), 0u);
    EXPECT_EQ(U32At(raw, 4), 0u);
    EXPECT_DOUBLE_EQ(DoubleAt(raw, 8), now.m_dt - 5.0);
    EXPECT_DOUBLE_EQ(DoubleAt(raw, 16), now.m_dt);
    EXPECT_EQ(DoubleAt(raw, 40), 1.0);
    EXPECT_EQ(DoubleAt(raw, 48), 1.0);
    EXPECT_EQ(DoubleAt(raw, 56), 1.0);
    EXPECT_EQ(U32At(raw, 76), 1u);
    EXPECT_EQ(U32At(raw, 360), 5u);
    EXPECT_EQ(U32At(raw, 364), 0u);
    EXPECT_EQ(U32At(raw, 368), 15u);
    EXPECT_EQ(U32At(raw, 372), 1u);
    EXPECT_EQ(TextAt(raw, 376), "TRADES");
}

TEST(SIBLoadTest, EveryFieldLandsAtItsOffsetAndReadsBack)
{
    const SIBLoad order = SampleOrder();
    const Raw raw = order.ToBytes();
    EXPECT_EQ(U32At(raw, 0), 1u);
    EXPECT_EQ(U32At(raw, 72), static_cast<std::uint32_t>(-3600));
    EXPECT_EQ(TextAt(raw, 80), "Eastern Standard Time");
    EXPECT_EQ(TextAt(raw, 335), ";");
    EXPECT_EQ(U32At(raw, 360), 2u);
    EXPECT_EQ(U32At(raw, 364), 3u);
    EXPECT_EQ(U32At(raw, 368), 10u);
    EXPECT_EQ(TextAt(raw, 401), "ES");
    EXPECT_EQ(DoubleAt(raw, 656), 4125.5);
    EXPECT_EQ(TextAt(raw, 919), "GLOBEX");
    EXPECT_EQ(TextAt(raw, 944), "202703");
    EXPECT_EQ(TextAt(raw, 969), "FUT");
    EXPECT_EQ(TextAt(raw, 994), "C");
    EXPECT_EQ(TextAt(raw, 1019), "USD");
    EXPECT_EQ(TextAt(raw, 1044), "ESH7");
    EXPECT_EQ(TextAt(raw, 1299), "50");

    SIBLoad back;
    std::string why;
    ASSERT_TRUE(SIBLoad::FromBytes(raw.data(), raw.size(), back, why)) << why;
    EXPECT_EQ(back.ToBytes(), raw);
    EXPECT_EQ(back.m_timeOffset, -3600);
    EXPECT_EQ(back.m_multiplierText, "50");
    EXPECT_EQ(back.m_firstDate.m_dt, order.m_firstDate.m_dt);
}

TEST(SIBLoadTest, LongTextsAreCutToStayTerminated)
{
    SIBLoad order(COleDateTime(2026, 1, 5, 0, 0, 0));
    order.m_separator = std::string(40, ',');
    order.m_symbolName = std::string(300, 'S');
    const Raw raw = order.ToBytes();
    EXPECT_EQ(TextAt(raw, 335), std::string(24, ','));
    EXPECT_EQ(TextAt(raw, 401), std::string(254, 'S'));
    SIBLoad back;
    std::string why;
    EXPECT_TRUE(SIBLoad::FromBytes(raw.data(), raw.size(), back, why)) << why;
}

TEST(SIBLoadTest, DecimalsAreClampedToTen)
{
    SIBLoad order(COleDateTime(2026, 1, 5, 0, 0, 0));
    order.m_decimals = 4000000000u;
    const Raw raw = order.ToBytes();
    SIBLoad back;
    std::string why;
    ASSERT_TRUE(SIBLoad::FromBytes(raw.data(), raw.size(), back, why));
    EXPECT_EQ(back.m_decimals, 10u);
}

TEST(SIBLoadTest, BlocksOfAnotherSizeAreRefused)
{
    const Raw raw = SampleOrder().ToBytes();
    std::vector<std::uint8_t> longer(raw.begin(), raw.end());
    longer.push_back(0);
    SIBLoad out;
    const SIBLoad before = out;
    std::string why;
    EXPECT_FALSE(SIBLoad::FromBytes(raw.data(), raw.size() - 1, out, why));
    EXPECT_NE(why.find("1553 bytes"), std::string::npos) << why;
    EXPECT_FALSE(SIBLoad::FromBytes(longer.data(), longer.size(), out, why));
    EXPECT_FALSE(SIBLoad::FromBytes(nullptr, SIBLoad::kSize, out, why));
    EXPECT_FALSE(SIBLoad::FromBytes(raw.data(), 0, out, why));
    EXPECT_EQ(out.ToBytes(), before.ToBytes());
}

TEST(SIBLoadTest, EveryTextMustEndInsideItsField)
{
    const L::Field texts[] = {L::kTimeZone, L::kSeparator, L::kDataKind, L::kSymbolName, L::kContractSymbol,
                              L::kExchange, L::kExpiry, L::kSecType, L::kRight, L::kCurrency, L::kLocalSymbol,
                              L::kMultiplierText};
    for (const L::Field& field : texts) {
        Raw raw = SampleOrder().ToBytes();
        std::memset(raw.data() + field.offset, 'x', field.width);
        SIBLoad out;
        std::string why;
        EXPECT_FALSE(SIBLoad::FromBytes(raw.data(), raw.size(), out, why)) << "field at " << field.offset;
        EXPECT_NE(why.find("not terminated"), std::string::npos) << why;
    }
}

TEST(SIBLoadTest, UnusedFactorsAndTheLayoutOfADirectOnlyOrderAreNotChecked)
{
    const struct {
        const char* name;
        std::function<void(Raw&)> change;
    } cases[] = {
        {"unused multiplier 1e308", [](Raw& r) {
             PutU32(r, L::kMultiplyPrices.offset, 0);
             PutDouble(r, L::kMultiplier.offset, 1e308);
         }},
        {"unused divisor 0 and numerator -2", [](Raw& r) {
             PutU32(r, L::kDividePrices.offset, 0);
             PutDouble(r, L::kDivisor.offset, 0.0);
             PutU32(r, L::kInvertPrices.offset, 0);
             PutDouble(r, L::kNumerator.offset, -2.0);
         }},
        {"factors at their limits", [](Raw& r) {
             PutDouble(r, L::kMultiplier.offset, 1e9);
             PutDouble(r, L::kDivisor.offset, 1e-9);
             PutDouble(r, L::kNumerator.offset, 1e9);
         }},
        {"layout 9 of a direct-only order", [](Raw& r) {
             PutU32(r, L::kExportMode.offset, SIBLoad::kDirectOutput);
             PutU32(r, L::kTextLayout.offset, 9);
         }},
        {"separator layout", [](Raw& r) { PutU32(r, L::kTextLayout.offset, 1); }},
    };
    for (const auto& c : cases) {
        Raw raw = SampleOrder().ToBytes();
        c.change(raw);
        SIBLoad out;
        std::string why;
        EXPECT_TRUE(SIBLoad::FromBytes(raw.data(), raw.size(), out, why)) << c.name << ": " << why;
    }
}

// A factor of 0 makes prices of nothing; a negative one turns each bar upside down (its high
// below its low) or, inverted, into negative prices.
TEST(SIBLoadTest, APriceFactorInUseOfZeroOrBelowIsRefused)
{
    const struct {
        const char* name;
        const L::Field& used;
        const L::Field& factor;
        double value;
    } cases[] = {
        {"multiplier 0", L::kMultiplyPrices, L::kMultiplier, 0.0},
        {"multiplier -2", L::kMultiplyPrices, L::kMultiplier, -2.0},
        {"multiplier -0", L::kMultiplyPrices, L::kMultiplier, -0.0},
        {"divisor 0", L::kDividePrices, L::kDivisor, 0.0},
        {"divisor -1e-9", L::kDividePrices, L::kDivisor, -1e-9},
        {"numerator 0", L::kInvertPrices, L::kNumerator, 0.0},
        {"numerator -1e9", L::kInvertPrices, L::kNumerator, -1e9},
    };
    for (const auto& c : cases) {
        Raw raw = SampleOrder().ToBytes();
        PutU32(raw, c.used.offset, 1);
        PutDouble(raw, c.factor.offset, c.value);
        SIBLoad out;
        std::string why;
        EXPECT_FALSE(SIBLoad::FromBytes(raw.data(), raw.size(), out, why)) << c.name;
        EXPECT_EQ(why, "a price factor is 0 or below") << c.name;
    }
}

TEST(SIBLoadTest, ValuesOutsideTheirRangeAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::function<void(Raw&)> spoil;
    } cases[] = {
        {"export mode 1", [](Raw& r) { PutU32(r, L::kExportMode.offset, 1); }},
        {"export mode 7", [](Raw& r) { PutU32(r, L::kExportMode.offset, 7); }},
        {"no data type", [](Raw& r) { PutU32(r, L::kDataTypes.offset, 0); }},
        {"unknown data type bit", [](Raw& r) { PutU32(r, L::kDataTypes.offset, 0x11); }},
        {"range type 2", [](Raw& r) { PutU32(r, L::kRangeType.offset, 2); }},
        {"first date NaN", [=](Raw& r) { PutDouble(r, L::kFirstDate.offset, nan); }},
        {"last date far out", [](Raw& r) { PutDouble(r, L::kLastDate.offset, 1e300); }},
        {"multiplier NaN", [=](Raw& r) { PutDouble(r, L::kMultiplier.offset, nan); }},
        {"divisor infinite", [](Raw& r) { PutDouble(r, L::kDivisor.offset, HUGE_VAL); }},
        {"days back beyond a century", [](Raw& r) {
             PutU32(r, L::kRangeType.offset, 0);
             PutU32(r, L::kDaysBack.offset, 40000);
         }},
        {"multiplier 1e308", [](Raw& r) { PutDouble(r, L::kMultiplier.offset, 1e308); }},
        {"multiplier 1e10", [](Raw& r) { PutDouble(r, L::kMultiplier.offset, 1e10); }},
        {"divisor 1e-308", [](Raw& r) { PutDouble(r, L::kDivisor.offset, 1e-308); }},
        {"numerator 1e300", [](Raw& r) { PutDouble(r, L::kNumerator.offset, 1e300); }},
        {"text layout 9", [](Raw& r) { PutU32(r, L::kTextLayout.offset, 9); }},
        {"text layout 2 with direct output too", [](Raw& r) { PutU32(r, L::kTextLayout.offset, 2); }},
    };
    for (const auto& c : cases) {
        Raw raw = SampleOrder().ToBytes();
        c.spoil(raw);
        SIBLoad out;
        std::string why;
        EXPECT_FALSE(SIBLoad::FromBytes(raw.data(), raw.size(), out, why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

}  // namespace

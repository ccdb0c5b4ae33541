// The order's bytes, read back at their offsets, hold the wizard's settings and the symbol's
// fields for each export mode.
#include "server/app/download/DownloadOrderBuilder.h"
#include "server/feed/timezones/TimeZoneList.h"
#include "server/feed/timezones/TimeZoneSource.h"
#include "server/feed/timezones/tests/TimeZoneFixtures.h"
#include "server/symbols/config/SymbolConfig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <map>

namespace {

using Bytes = std::array<std::uint8_t, SIBLoad::kSize>;

std::uint32_t U32(const Bytes& b, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | b[offset + i];
    return v;
}

double F64(const Bytes& b, std::size_t offset)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[offset + i];
    return std::bit_cast<double>(v);
}

// The zero-terminated text at the offset, which must end inside `width`.
std::string Text(const Bytes& b, std::size_t offset, std::size_t width)
{
    const void* zero = std::memchr(b.data() + offset, 0, width);
    EXPECT_NE(zero, nullptr) << "text at " << offset << " is not terminated";
    return zero ? std::string(reinterpret_cast<const char*>(b.data() + offset), static_cast<const char*>(zero)) : "";
}

SDownloadSettings Settings()
{
    SDownloadSettings s;
    s.regularHoursOnly = 1;
    s.rangeKind = 1;
    s.firstDate = COleDateTime(2024, 3, 1, 9, 30, 0);
    s.lastDate = COleDateTime(2024, 3, 4, 16, 0, 0);
    s.oneDay = true;
    s.oneTick = true;
    s.daysBack = 12;
    s.recordType = "MIDPOINT";
    s.textFormat = 0;
    s.textDigits = 3;
    s.textSeparator = ",";
    s.textTimeZone = "Tokyo Standard Time";
    s.asTrade = true;
    s.convertToUtc = true;
    s.addSeconds = true;
    s.seconds = -3600;
    s.directTimeZone = "Eastern Standard Time";
    return s;
}

CSymbolConfig Symbol()
{
    CSymbolConfig s;
    s.tsSymbol = "IBM.TS";
    s.multiplyPrice = 1;
    s.dividePrice = 0;
    s.divideByPrice = 1;
    s.multiplyValue = 2.5;
    s.divideValue = 4.0;
    s.divideByValue = 8.0;
    s.contract.symbol = "IBM";
    s.contract.strike = 125.5;
    s.contract.exchange = "SMART";
    s.contract.expiry = "202406";
    s.contract.secType = "OPT";
    s.contract.right = "C";
    s.contract.currency = "USD";
    s.contract.localSymbol = "IBM  240621C00125500";
    s.contract.multiplier = "100";
    return s;
}

const COleDateTime kNow(2024, 3, 5, 12, 0, 0);

struct NumberCase {
    std::size_t offset;
    std::uint32_t text;    // mode 2
    std::uint32_t direct;  // mode 0
};

TEST(DownloadOrderBuilder, NumbersLandAtTheirOffsetsByMode)
{
    const SDownloadSettings settings = Settings();
    const CSymbolConfig symbol = Symbol();
    const Bytes text = CDownloadOrderBuilder(settings, 2).Build(symbol, kNow).ToBytes();
    const Bytes direct = CDownloadOrderBuilder(settings, 0).Build(symbol, kNow).ToBytes();
    const NumberCase cases[] = {
        {0, 1, 1},                 // regular hours only
        {4, 1, 1},                 // range kind
        {24, 0, 1},                // as trade: direct output only
        {28, 1, 1},   {32, 0, 0}, {36, 1, 1},  // the symbol's price switches
        {64, 0, 1},                // convert to UTC
        {68, 0, 1},                // add seconds
        {72, 0, static_cast<std::uint32_t>(-3600)},
        {76, 0, 1},                // text layout: the page's format, or the default 1
        {360, 3, 5},               // digits, or the default 5
        {364, 2, 0},               // export mode
        {368, 8 | 1, 8 | 1},       // 1 Day and 1 Tick
        {372, 12, 12},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(U32(text, c.offset), c.text) << "offset " << c.offset;
        EXPECT_EQ(U32(direct, c.offset), c.direct) << "offset " << c.offset;
    }
    for (const Bytes* b : {&text, &direct}) {
        EXPECT_EQ(F64(*b, 8), settings.firstDate.m_dt);
        EXPECT_EQ(F64(*b, 16), settings.lastDate.m_dt);
        EXPECT_EQ(F64(*b, 40), 2.5);
        EXPECT_EQ(F64(*b, 48), 4.0);
        EXPECT_EQ(F64(*b, 56), 8.0);
        EXPECT_EQ(F64(*b, 656), 125.5);
    }
}

struct TextCase {
    std::size_t offset;
    std::size_t width;
    std::string text;    // mode 2
    std::string direct;  // mode 0
};

TEST(DownloadOrderBuilder, TextsLandAtTheirOffsetsByMode)
{
    const SDownloadSettings settings = Settings();
    const Bytes text = CDownloadOrderBuilder(settings, 2).Build(Symbol(), kNow).ToBytes();
    const Bytes direct = CDownloadOrderBuilder(settings, 0).Build(Symbol(), kNow).ToBytes();
    const TextCase cases[] = {
        {80, 255, "Tokyo Standard Time", "Eastern Standard Time"},
        {335, 25, ",", ""},
        {376, 25, "MIDPOINT", "MIDPOINT"},
        {401, 255, "IBM.TS", "IBM.TS"},
        {664, 255, "IBM", "IBM"},
        {919, 25, "SMART", "SMART"},
        {944, 25, "202406", "202406"},
        {969, 25, "OPT", "OPT"},
        {994, 25, "C", "C"},
        {1019, 25, "USD", "USD"},
        {1044, 255, "IBM  240621C00125500", "IBM  240621C00125500"},
        {1299, 255, "100", "100"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Text(text, c.offset, c.width), c.text) << "offset " << c.offset;
        EXPECT_EQ(Text(direct, c.offset, c.width), c.direct) << "offset " << c.offset;
    }
}

TEST(DownloadOrderBuilder, OverlongTextsAreCutToTheirWidthsAndStayTerminated)
{
    SDownloadSettings settings = Settings();
    settings.recordType = std::string(40, 'R');
    settings.textSeparator = std::string(30, ';');
    CSymbolConfig symbol = Symbol();
    symbol.contract.localSymbol = std::string(300, 'L');
    symbol.contract.currency = std::string(26, 'C');
    symbol.tsSymbol = std::string(255, 'T');
    const Bytes b = CDownloadOrderBuilder(settings, 2).Build(symbol, kNow).ToBytes();
    EXPECT_EQ(Text(b, 376, 25), std::string(24, 'R'));
    EXPECT_EQ(Text(b, 335, 25), std::string(24, ';'));
    EXPECT_EQ(Text(b, 1044, 255), std::string(254, 'L'));
    EXPECT_EQ(Text(b, 1019, 25), std::string(24, 'C'));
    EXPECT_EQ(Text(b, 401, 255), std::string(254, 'T'));
    // The next field starts untouched.
    EXPECT_EQ(Text(b, 1299, 255), "100");

    SIBLoad back;
    std::string why;
    EXPECT_TRUE(SIBLoad::FromBytes(b.data(), b.size(), back, why)) << why;
}

TEST(DownloadOrderBuilder, TimeFramesOrIntoTheDataTypeBits)
{
    struct Case {
        bool day, minute, tick, five;
        std::uint32_t bits;
    } const cases[] = {
        {true, false, false, false, 8}, {false, true, false, false, 2}, {false, false, true, false, 1},
        {false, false, false, true, 4}, {true, true, true, true, 15},  {false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SDownloadSettings s;
        s.oneDay = c.day;
        s.oneMinute = c.minute;
        s.oneTick = c.tick;
        s.fiveMinutes = c.five;
        EXPECT_EQ(CDownloadOrderBuilder(s, 2).DataTypes(), c.bits);
    }
}

// A source with one zone: US Eastern.
class CEasternSource : public CTimeZoneSource {
public:
    bool ListZoneKeys(std::vector<std::string>& keyNames) override
    {
        keyNames.push_back("Eastern Standard Time");
        return true;
    }
    bool ReadZone(const std::string&, ZoneValues& values) override
    {
        values.hasTzi = true;
        values.tzi = tzfixtures::Tzi(tzfixtures::Eastern2007());
        values.hasDisplay = true;
        values.display = "(UTC-05:00) Eastern";
        values.hasStd = true;
        values.standardName = "Eastern Standard Time";
        return true;
    }
};

TEST(DownloadOrderBuilder, LocalRangeBecomesUtcByTheMachinesZone)
{
    CEasternSource source;
    CTimeZoneList zones(source);
    SDownloadSettings s;
    s.firstDate = COleDateTime(2024, 1, 10, 9, 30, 0);  // standard time: +5 h
    s.lastDate = COleDateTime(2024, 7, 10, 9, 30, 0);   // daylight time: +4 h
    ASSERT_TRUE(CDownloadOrderBuilder::ConvertRangeToUtc(s, zones, "Eastern Standard Time"));
    EXPECT_NEAR(s.firstDate.m_dt, COleDateTime(2024, 1, 10, 14, 30, 0).m_dt, 1e-9);
    EXPECT_NEAR(s.lastDate.m_dt, COleDateTime(2024, 7, 10, 13, 30, 0).m_dt, 1e-9);

    SDownloadSettings unknown;
    unknown.firstDate = COleDateTime(2024, 1, 10, 9, 30, 0);
    EXPECT_FALSE(CDownloadOrderBuilder::ConvertRangeToUtc(unknown, zones, "Mars Standard Time"));
    EXPECT_FALSE(CDownloadOrderBuilder::ConvertRangeToUtc(unknown, zones, ""));
    EXPECT_EQ(unknown.firstDate.m_dt, COleDateTime(2024, 1, 10, 9, 30, 0).m_dt);
}

}  // namespace

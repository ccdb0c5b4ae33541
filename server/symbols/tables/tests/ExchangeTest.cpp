#include "server/symbols/tables/Exchange.h"

#include "framework/afx/Archive.h"
#include "server/symbols/config/tests/ByteBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Flags = std::array<std::int32_t, CExchangeDaylightSavings::kRuleFlagCount>;
using Values = std::array<std::int32_t, CExchangeDaylightSavings::kRuleValueCount>;

// One copy of the daylight rule as stored: rule value 0, the name, rule values 3 to 10, the
// date three times.
void AddRuleCopy(ByteBuilder& b, const Values& values, const std::string& name, std::uint32_t dateStatus,
                 double dates[3])
{
    b.U32(static_cast<std::uint32_t>(values[0])).Str(name);
    for (int i = 3; i <= 10; ++i) {
        b.U32(static_cast<std::uint32_t>(values[i]));
    }
    for (int i = 0; i < 3; ++i) {
        b.Date(dateStatus, dates[i]);
    }
}

// The closing run: rule values 1 and 2, then rule flags 1, 2 and 0.
void AddRuleTail(ByteBuilder& b, const Values& values, const Flags& flags)
{
    b.U32(static_cast<std::uint32_t>(values[1])).U32(static_cast<std::uint32_t>(values[2]));
    b.U32(static_cast<std::uint32_t>(flags[1])).U32(static_cast<std::uint32_t>(flags[2]));
    b.U32(static_cast<std::uint32_t>(flags[0]));
}

const Flags kFlags = {1, 0, 1};
const Values kValues = {60, 15, 25, 2, -1, 11, 1, 2, 3, 1, 7};

CExchange MakeExchange()
{
    CExchange e;
    e.name = "NYSE";
    e.id = 18;
    e.symbolExchange = "SMART";
    e.span.m_span = -5.0 / 24.0;
    e.time1 = COleDateTime(0.5);
    e.time2 = COleDateTime(0.75);
    e.time2.SetStatus(COleDateTime::null);
    e.flag = 3;
    e.daylightSavings.name = "US";
    e.daylightSavings.ruleFlags = kFlags;
    e.daylightSavings.ruleValues = kValues;
    e.daylightSavings.date = COleDateTime(39152.0);
    return e;
}

std::vector<std::uint8_t> Store(CExchange& e)
{
    CArchive ar;
    e.Serialize(ar);
    return ar.GetBuffer();
}

void Load(CExchange& e, const std::vector<std::uint8_t>& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    e.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u) << "the record must end where its form ends";
}

void ExpectSameExchange(const CExchange& actual, const CExchange& expected)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.symbolExchange, expected.symbolExchange);
    EXPECT_EQ(actual.span.m_span, expected.span.m_span);
    EXPECT_EQ(actual.spanStatus, expected.spanStatus);
    EXPECT_EQ(actual.time1.m_dt, expected.time1.m_dt);
    EXPECT_EQ(actual.time1.GetStatus(), expected.time1.GetStatus());
    EXPECT_EQ(actual.time2.m_dt, expected.time2.m_dt);
    EXPECT_EQ(actual.time2.GetStatus(), expected.time2.GetStatus());
    EXPECT_EQ(actual.flag, expected.flag);
    EXPECT_EQ(actual.daylightSavings.name, expected.daylightSavings.name);
    EXPECT_EQ(actual.daylightSavings.ruleFlags, expected.daylightSavings.ruleFlags);
    EXPECT_EQ(actual.daylightSavings.ruleValues, expected.daylightSavings.ruleValues);
    EXPECT_EQ(actual.daylightSavings.date.m_dt, expected.daylightSavings.date.m_dt);
}

TEST(Exchange, DefaultsNameTheirFilesAndTheDefaultRule)
{
    const CExchange e;
    EXPECT_EQ(e.version, "1.0.0.3");
    EXPECT_EQ(e.fileName, "zorv\\zorv.edb");
    EXPECT_EQ(e.id, 0u);
    EXPECT_EQ(e.flag, 0u);
    EXPECT_EQ(e.time1.m_dt, 0.0);
    EXPECT_EQ(e.time1.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(e.span.m_span, 0.0);
    EXPECT_EQ(e.daylightSavings.fileName, "zorv\\zorv.sdb");
    EXPECT_EQ(e.daylightSavings.ruleFlags, (Flags{0, 1, 1}));
    EXPECT_EQ(e.daylightSavings.ruleValues, (Values{0, 31, 31, 0, -1, 10, 1, -1, 4, 1, 0}));
    EXPECT_EQ(e.daylightSavings.date.m_dt, 0.0);
}

TEST(Exchange, StoresEveryFieldAtItsPlace)
{
    CExchange e = MakeExchange();
    e.spanStatus = 1;

    ByteBuilder b;
    b.Str("1.0.0.3").Str("NYSE").U32(18).Str("SMART");
    b.Date(1, -5.0 / 24.0);  // span, stored like a date
    b.Date(0, 0.5).Date(2, 0.75).U32(3);
    b.Str("1.0.0.2");
    double dates[3] = {39152.0, 39152.0, 39152.0};
    AddRuleCopy(b, kValues, "US", 0, dates);
    AddRuleCopy(b, kValues, "US", 0, dates);
    AddRuleTail(b, kValues, kFlags);

    EXPECT_EQ(Store(e), b.bytes);
}

TEST(Exchange, RoundTripGivesTheSameExchange)
{
    CExchange source = MakeExchange();
    source.spanStatus = 2;
    CExchange loaded;
    Load(loaded, Store(source));
    ExpectSameExchange(loaded, source);
}

TEST(Exchange, LoadIgnoresTheStoredVersionAndKeepsTheLastCopyOfTheRule)
{
    // An older writer's version text, and two rule copies that differ: the second wins, and
    // within each copy the last of the three dates.
    ByteBuilder b;
    b.Str("1.0.0.1").Str("EUREX").U32(39).Str("DTB");
    b.Date(0, 1.0 / 24.0).Date(0, 8.0 / 24.0).Date(0, 22.0 / 24.0).U32(1);
    b.Str("0.0.0.9");
    const Values first = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    double firstDates[3] = {100.0, 200.0, 300.0};
    AddRuleCopy(b, first, "first copy", 0, firstDates);
    const Values second = {60, 99, 98, 2, -1, 10, 1, -1, 3, 1, 0};
    double secondDates[3] = {400.0, 500.0, 35155.0};
    AddRuleCopy(b, second, "EU-Central", 0, secondDates);
    AddRuleTail(b, Values{0, 31, 30}, Flags{1, 1, 0});

    CExchange e;
    Load(e, b.bytes);
    EXPECT_EQ(e.version, "1.0.0.3");
    EXPECT_EQ(e.name, "EUREX");
    EXPECT_EQ(e.id, 39u);
    EXPECT_EQ(e.symbolExchange, "DTB");
    EXPECT_DOUBLE_EQ(e.span.m_span, 1.0 / 24.0);
    EXPECT_DOUBLE_EQ(e.time2.m_dt, 22.0 / 24.0);
    EXPECT_EQ(e.flag, 1u);
    EXPECT_EQ(e.daylightSavings.name, "EU-Central");
    EXPECT_EQ(e.daylightSavings.ruleValues, (Values{60, 31, 30, 2, -1, 10, 1, -1, 3, 1, 0}));
    EXPECT_EQ(e.daylightSavings.ruleFlags, (Flags{1, 1, 0}));
    EXPECT_EQ(e.daylightSavings.date.m_dt, 35155.0);
}

TEST(Exchange, TruncatedRecordThrowsAtEveryLength)
{
    CExchange source = MakeExchange();
    const std::vector<std::uint8_t> bytes = Store(source);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CExchange e;
        CArchive ar(bytes.data(), length);
        EXPECT_THROW(e.Serialize(ar), CArchiveException) << "length " << length;
    }
}

TEST(Exchange, AssignmentKeepsVersionAndFileNames)
{
    CExchange source = MakeExchange();
    source.version = "9.9";
    source.fileName = "elsewhere.edb";
    source.daylightSavings.fileName = "elsewhere.sdb";

    CExchange target;
    target = source;
    EXPECT_EQ(target.version, "1.0.0.3");
    EXPECT_EQ(target.fileName, "zorv\\zorv.edb");
    EXPECT_EQ(target.daylightSavings.fileName, "zorv\\zorv.sdb");
    // The rule's date is not part of the rule's assignment.
    EXPECT_EQ(target.daylightSavings.date.m_dt, 0.0);
    CExchange expected = source;
    expected.daylightSavings.date = COleDateTime();
    ExpectSameExchange(target, expected);
}

TEST(ExchangeDaylightSavings, AssignmentTakesNameAndRuleOnly)
{
    CExchangeDaylightSavings source;
    source.name = "NZ";
    source.ruleFlags = kFlags;
    source.ruleValues = kValues;
    source.date = COleDateTime(39355.0);
    source.fileName = "other.sdb";

    CExchangeDaylightSavings target;
    target.date = COleDateTime(1.0);
    target = source;
    EXPECT_EQ(target.name, "NZ");
    EXPECT_EQ(target.ruleFlags, kFlags);
    EXPECT_EQ(target.ruleValues, kValues);
    EXPECT_EQ(target.date.m_dt, 1.0);
    EXPECT_EQ(target.fileName, "zorv\\zorv.sdb");
}

}  // namespace

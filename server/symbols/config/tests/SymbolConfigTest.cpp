#include "server/symbols/config/SymbolConfig.h"

#include "framework/afx/Archive.h"
#include "server/symbols/config/tests/ByteBuilder.h"
#include "server/symbols/config/tests/SymbolConfigFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using symbolfixture::BuildRecord;
using symbolfixture::ExpectStoredFields;
using symbolfixture::MakeFilled;

std::vector<std::uint8_t> Store(CSymbolConfig& c)
{
    CArchive ar;
    c.Serialize(ar);
    return ar.GetBuffer();
}

// Loads the whole of `bytes` into `c`; the record must consume every byte.
void Load(CSymbolConfig& c, const std::vector<std::uint8_t>& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    c.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

void ExpectTimeOfDay(const COleDateTime& t, int hour, int minute, int second)
{
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(t.GetYear(), 1899);
    EXPECT_EQ(t.GetMonth(), 12);
    EXPECT_EQ(t.GetDay(), 30);
    EXPECT_EQ(t.GetHour(), hour);
    EXPECT_EQ(t.GetMinute(), minute);
    EXPECT_EQ(t.GetSecond(), second);
}

void ExpectWeekdays(const SReconnectInfo& r, std::vector<std::uint32_t> sundayToSaturday)
{
    const std::vector<std::uint32_t> got{r.sunday, r.monday, r.tuesday, r.wednesday, r.thursday, r.friday, r.saturday};
    EXPECT_EQ(got, sundayToSaturday);
}

TEST(SymbolConfig, DefaultsOfAFreshRecord)
{
    const CSymbolConfig c;
    EXPECT_EQ(c.version, "3.0.0.10");
    EXPECT_EQ(c.symbolType, "Stock");
    EXPECT_EQ(c.active, 1u);
    EXPECT_EQ(c.symbolKind, 2u);
    EXPECT_EQ(c.useDataFilter, 0u);
    EXPECT_EQ(c.multiplyValue, 1.0);
    EXPECT_EQ(c.divideValue, 1.0);
    EXPECT_EQ(c.divideByValue, 1.0);
    EXPECT_EQ(c.dataFilter.pfnDoFilter, nullptr);
    EXPECT_EQ(c.dataFilter.hModule, nullptr);
    EXPECT_EQ(c.contract.conId, 0);
    EXPECT_EQ(c.contract.strike, 0.0);
    EXPECT_FALSE(c.contract.includeExpired);
    EXPECT_EQ(c.collectionTemplate.version, "1.0.0.1");

    EXPECT_EQ(c.reconnect.enabled, 0u);
    ExpectTimeOfDay(c.reconnect.fromTime, 9, 30, 0);
    ExpectTimeOfDay(c.reconnect.toTime, 16, 30, 0);
    EXPECT_EQ(c.reconnect.minutes, 60u);
    EXPECT_EQ(c.reconnect.action, 0u);
    ExpectWeekdays(c.reconnect, {0, 1, 1, 1, 1, 1, 0});

    EXPECT_EQ(c.schedule.scheduleEnabled, 0u);
    ExpectTimeOfDay(c.schedule.fromTime, 0, 0, 1);
    ExpectTimeOfDay(c.schedule.toTime, 23, 59, 59);
    EXPECT_EQ(c.schedule.minutes, 60u);
    ExpectWeekdays(c.schedule, {0, 1, 1, 1, 1, 1, 0});
}

// The rule and schedule forms are 80 bytes each: the listed fields, then two reserved words
// written as 0.
TEST(SymbolConfig, StoresTheCurrentFormByteForByte)
{
    CSymbolConfig c = MakeFilled();
    EXPECT_EQ(Store(c), BuildRecord("3.0.0.10", 10, 0));
}

TEST(SymbolConfig, RoundTripOfTheCurrentVersionKeepsEveryStoredField)
{
    CSymbolConfig source = MakeFilled();
    source.quoteCount = 99;
    source.spareNumber5 = 98;
    source.schedule.enabled = 1;
    source.dataFilter.hModule = &source;
    source.collectionTemplate.name = "Indices";
    source.collectionTemplate.links[1] = {16384, 1};
    const std::vector<std::uint8_t> bytes = Store(source);

    CSymbolConfig loaded;
    Load(loaded, bytes);
    ExpectStoredFields(loaded, source, CSymbolConfig(), 10);
    EXPECT_EQ(loaded.version, "3.0.0.10");
    EXPECT_EQ(Store(loaded), bytes);

    // Not stored: they come back as a fresh record has them.
    EXPECT_EQ(loaded.quoteCount, 0u);
    EXPECT_EQ(loaded.spareNumber5, 0u);
    EXPECT_EQ(loaded.schedule.enabled, 0u);
    EXPECT_EQ(loaded.dataFilter.hModule, nullptr);
    EXPECT_EQ(loaded.dataFilter.pfnDoFilter, nullptr);
    EXPECT_EQ(loaded.collectionTemplate.GetLinkCount(), 0);
    EXPECT_EQ(loaded.collectionTemplate.name, "");
}

struct LadderCase {
    const char* version;
    int level;
};

class SymbolConfigLadder : public ::testing::TestWithParam<LadderCase> {};

// Each stored version carries the rows it carries and nothing else; fields it lacks keep the
// values of the freshly built record. Reserved words hold junk here to show they are skipped.
TEST_P(SymbolConfigLadder, LoadsTheRowsOfItsVersionAndKeepsTheRest)
{
    const LadderCase& ladder = GetParam();
    const std::vector<std::uint8_t> bytes = BuildRecord(ladder.version, ladder.level, 0xDEADBEEF);

    CSymbolConfig loaded;
    Load(loaded, bytes);
    ExpectStoredFields(loaded, MakeFilled(), CSymbolConfig(), ladder.level);
    EXPECT_EQ(loaded.version, "3.0.0.10");
}

INSTANTIATE_TEST_SUITE_P(AllVersions, SymbolConfigLadder,
                         ::testing::Values(LadderCase{"3.0.0.1", 1}, LadderCase{"3.0.0.2", 2},
                                           LadderCase{"3.0.0.3", 3}, LadderCase{"3.0.0.4", 4},
                                           LadderCase{"3.0.0.5", 5}, LadderCase{"3.0.0.6", 6},
                                           LadderCase{"3.0.0.7", 7}, LadderCase{"3.0.0.8", 8},
                                           LadderCase{"3.0.0.9", 9}, LadderCase{"3.0.0.10", 10},
                                           LadderCase{"", 10}, LadderCase{"3.0.0.11", 10},
                                           LadderCase{"3.0.0.1 ", 10}, LadderCase{"V3.0.0.9", 10}),
                         [](const ::testing::TestParamInfo<LadderCase>& info) {
                             std::string name = "v" + std::to_string(info.index) + "_";
                             for (char ch : std::string(info.param.version)) {
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(SymbolConfig, Version1LoadsNamesAndNumbersOnly)
{
    CSymbolConfig loaded;
    Load(loaded, BuildRecord("3.0.0.1", 1, 0));
    EXPECT_EQ(loaded.tsSymbol, "ES");
    EXPECT_EQ(loaded.securityTypeCode, 15u);
    EXPECT_EQ(loaded.reconnect.enabled, 0u);
    ExpectTimeOfDay(loaded.reconnect.fromTime, 9, 30, 0);
    ExpectTimeOfDay(loaded.reconnect.toTime, 16, 30, 0);
    EXPECT_EQ(loaded.reconnect.minutes, 60u);
    ExpectWeekdays(loaded.reconnect, {0, 1, 1, 1, 1, 1, 0});
    EXPECT_EQ(loaded.active, 1u);
}

TEST(SymbolConfig, Version2ReadsTheShortRuleAndKeepsTheWeekdays)
{
    CSymbolConfig loaded;
    Load(loaded, BuildRecord("3.0.0.2", 2, 0));
    EXPECT_EQ(loaded.reconnect.enabled, 1u);
    EXPECT_EQ(loaded.reconnect.minutes, 15u);
    EXPECT_EQ(loaded.reconnect.action, 2u);
    EXPECT_EQ(loaded.reconnect.spare2, 22u);
    EXPECT_EQ(loaded.reconnect.toTime.GetStatus(), COleDateTime::null);
    ExpectWeekdays(loaded.reconnect, {0, 1, 1, 1, 1, 1, 0});
    EXPECT_EQ(loaded.omitZeroSizeBid, 1u);
    EXPECT_EQ(loaded.spareByte, 0u);
}

TEST(SymbolConfig, Version9LoadsAllButTheMultiplier)
{
    CSymbolConfig loaded;
    Load(loaded, BuildRecord("3.0.0.9", 9, 0));
    EXPECT_EQ(loaded.contract.multiplier, "");
    EXPECT_EQ(loaded.contract.localSymbol, "ESZ5");
    EXPECT_EQ(loaded.dontWaitForVolume, 1u);
    EXPECT_EQ(loaded.schedule.scheduleEnabled, 1u);
    EXPECT_EQ(loaded.dataFilter.path, "C:\\filters\\f.dll");
    EXPECT_EQ(loaded.active, 0u);
    EXPECT_EQ(loaded.divideByValue, 8.0);
}

TEST(SymbolConfig, LoadKeepsTheRecordsOwnVersion)
{
    CSymbolConfig loaded;
    loaded.version = "mine";
    Load(loaded, BuildRecord("3.0.0.4", 4, 0));
    EXPECT_EQ(loaded.version, "mine");
}

TEST(SymbolConfig, OlderVersionLeavesFieldsAsTheyWereBeforeLoading)
{
    CSymbolConfig earlier;
    earlier.active = 0;
    earlier.contract.multiplier = "100";
    earlier.schedule.minutes = 5;
    Load(earlier, BuildRecord("3.0.0.5", 5, 0));
    EXPECT_EQ(earlier.active, 0u);
    EXPECT_EQ(earlier.contract.multiplier, "100");
    EXPECT_EQ(earlier.schedule.minutes, 5u);
    EXPECT_EQ(earlier.dontWaitForVolume, 1u);
}

TEST(SymbolConfig, TruncatedArchiveThrowsAtEveryLength)
{
    for (const LadderCase& ladder : {LadderCase{"3.0.0.2", 2}, LadderCase{"3.0.0.10", 10}}) {
        const std::vector<std::uint8_t> bytes = BuildRecord(ladder.version, ladder.level, 0);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            CSymbolConfig c;
            CArchive ar(bytes.data(), length);
            EXPECT_THROW(c.Serialize(ar), CArchiveException) << ladder.version << " cut at " << length;
        }
    }
}

TEST(SymbolConfig, DamagedStringLengthThrowsWithoutAllocatingIt)
{
    // The version string claims four gigabytes.
    const std::vector<std::uint8_t> bytes = ByteBuilder().U8(0xFF).U16(0xFFFF).U32(0xFFFFFFF0u).Str("ES").bytes;
    CSymbolConfig c;
    CArchive ar(bytes.data(), bytes.size());
    EXPECT_THROW(c.Serialize(ar), CArchiveException);
}

TEST(SymbolConfig, CopyConstructionCopiesAllButVersionAndSpareWord)
{
    CSymbolConfig source = MakeFilled();
    source.schedule.enabled = 1;
    const CSymbolConfig copy(source);

    CSymbolConfig expected = MakeFilled();
    expected.spareWord = 0;
    ExpectStoredFields(copy, expected, expected, 10);
    EXPECT_EQ(copy.version, "");
    EXPECT_EQ(copy.schedule.enabled, 0u);
}

TEST(SymbolConfig, CopyWithoutVersionStoresAnEmptyOneAndReadsBackWhole)
{
    const CSymbolConfig source = MakeFilled();
    CSymbolConfig copy(source);
    const std::vector<std::uint8_t> bytes = Store(copy);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 0u);  // an empty version string

    CSymbolConfig loaded;
    Load(loaded, bytes);
    ExpectStoredFields(loaded, copy, CSymbolConfig(), 10);
}

TEST(SymbolConfig, AssignmentCopiesEverythingButVersionSpareWordAndScheduleEnabled)
{
    CSymbolConfig source = MakeFilled();
    source.version = "source";
    source.quoteCount = 7;
    source.spareNumber5 = 8;
    source.schedule.enabled = 1;
    source.contract.conId = 12345;
    source.contract.primaryExchange = "CME";
    source.contract.includeExpired = true;
    source.dataFilter.hModule = &source;
    source.collectionTemplate.name = "Indices";
    source.collectionTemplate.links[2] = {8192, 2};

    CSymbolConfig target;
    target.version = "target";
    target.spareWord = 3;
    target.schedule.enabled = 4;
    target.collectionTemplate.version = "template version";
    target = source;

    CSymbolConfig expected = MakeFilled();
    expected.spareWord = 3;
    ExpectStoredFields(target, expected, expected, 10);
    EXPECT_EQ(target.version, "target");
    EXPECT_EQ(target.schedule.enabled, 4u);
    EXPECT_EQ(target.quoteCount, 7u);
    EXPECT_EQ(target.spareNumber5, 8u);
    EXPECT_EQ(target.contract.conId, 12345);
    EXPECT_EQ(target.contract.primaryExchange, "CME");
    EXPECT_TRUE(target.contract.includeExpired);
    EXPECT_EQ(target.dataFilter.hModule, &source);
    EXPECT_EQ(target.collectionTemplate.name, "Indices");
    std::uint32_t field = 0;
    EXPECT_TRUE(target.collectionTemplate.GetTsField(2, field));
    EXPECT_EQ(field, 8192u);
    EXPECT_EQ(target.collectionTemplate.version, "template version");
}

struct SameSymbolCase {
    const char* change;
    std::function<void(CSymbolConfig&)> apply;
    bool same;
};

TEST(SymbolConfig, IsSameSymbolComparesNamesAndNumbersOnly)
{
    const std::vector<SameSymbolCase> cases = {
        {"tsSymbol case", [](CSymbolConfig& c) { c.tsSymbol = "es"; }, false},
        {"vendorSymbol", [](CSymbolConfig& c) { c.vendorSymbol += "x"; }, false},
        {"spareText1", [](CSymbolConfig& c) { c.spareText1 += "x"; }, false},
        {"exchange", [](CSymbolConfig& c) { c.exchange += "x"; }, false},
        {"symbolType", [](CSymbolConfig& c) { c.symbolType += "x"; }, false},
        {"securityTypeName", [](CSymbolConfig& c) { c.securityTypeName += "x"; }, false},
        {"templateName", [](CSymbolConfig& c) { c.templateName += "x"; }, false},
        {"spareText2", [](CSymbolConfig& c) { c.spareText2 += "x"; }, false},
        {"spareNumber1", [](CSymbolConfig& c) { ++c.spareNumber1; }, false},
        {"spareNumber2", [](CSymbolConfig& c) { ++c.spareNumber2; }, false},
        {"exchangeId", [](CSymbolConfig& c) { ++c.exchangeId; }, false},
        {"symbolKind", [](CSymbolConfig& c) { ++c.symbolKind; }, false},
        {"spareByte", [](CSymbolConfig& c) { ++c.spareByte; }, false},
        {"securityTypeCode", [](CSymbolConfig& c) { ++c.securityTypeCode; }, false},
        {"spareNumber3", [](CSymbolConfig& c) { ++c.spareNumber3; }, false},
        {"spareNumber4", [](CSymbolConfig& c) { ++c.spareNumber4; }, false},
        {"contract.strike", [](CSymbolConfig& c) { c.contract.strike = 99.0; }, true},
        {"contract.exchange", [](CSymbolConfig& c) { c.contract.exchange = "SMART"; }, true},
        {"active", [](CSymbolConfig& c) { c.active = 1; }, true},
        {"multiplyValue", [](CSymbolConfig& c) { c.multiplyValue = 3.0; }, true},
        {"reconnect.action", [](CSymbolConfig& c) { c.reconnect.action = 0; }, true},
        {"schedule.scheduleEnabled", [](CSymbolConfig& c) { c.schedule.scheduleEnabled = 0; }, true},
        {"omitZeroSizeAsk", [](CSymbolConfig& c) { c.omitZeroSizeAsk = 0; }, true},
        {"quoteCount", [](CSymbolConfig& c) { c.quoteCount = 5; }, true},
        {"spareNumber5", [](CSymbolConfig& c) { c.spareNumber5 = 5; }, true},
        {"version", [](CSymbolConfig& c) { c.version = "x"; }, true},
    };
    const CSymbolConfig base = MakeFilled();
    EXPECT_TRUE(base.IsSameSymbol(MakeFilled()));
    for (const SameSymbolCase& test : cases) {
        CSymbolConfig other = MakeFilled();
        test.apply(other);
        EXPECT_EQ(base.IsSameSymbol(other), test.same) << test.change;
        EXPECT_EQ(other.IsSameSymbol(base), test.same) << test.change;
    }
}

}  // namespace

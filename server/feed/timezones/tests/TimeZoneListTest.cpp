#include "server/feed/timezones/TimeZoneList.h"

#include "server/feed/timezones/TimeZoneSource.h"
#include "server/feed/timezones/tests/TimeZoneFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace tzfixtures;

namespace {

std::string Text(const COleDateTime& d)
{
    return d.Format("%Y-%m-%d %H:%M");
}

// --- TZI value ---

TEST(TimeZoneInfoTest, ReadsTheRegistryLayoutFieldByField)
{
    // Eastern Standard Time exactly as the registry stores it.
    const std::vector<std::uint8_t> bytes = {
        0x2C, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC4, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x0B,
        0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    TimeZoneInfo zone;
    ASSERT_TRUE(zone.ReadTzi(bytes.data(), bytes.size()));
    EXPECT_EQ(300, zone.bias);
    EXPECT_EQ(0, zone.standardBias);
    EXPECT_EQ(-60, zone.daylightBias);
    EXPECT_EQ(Rule(11, 0, 1), zone.standardDate);
    EXPECT_EQ(Rule(3, 0, 2), zone.daylightDate);
}

TEST(TimeZoneInfoTest, RefusesValuesOfAnotherSizeOrWithRulesThatNameNoDay)
{
    const TimeZoneInfo good = Eastern2007();
    std::vector<std::vector<std::uint8_t>> bad;
    bad.push_back({});
    std::vector<std::uint8_t> bytes = Tzi(good);
    bad.emplace_back(bytes.begin(), bytes.end() - 1);
    bytes.push_back(0);
    bad.push_back(bytes);
    for (const TimeZoneRule& rule : {Rule(13, 0, 1), Rule(3, 7, 2), Rule(3, 0xFFFF, 2), Rule(3, 0, 0), Rule(3, 0, 6)}) {
        TimeZoneInfo broken = good;
        broken.daylightDate = rule;
        bad.push_back(Tzi(broken));
        broken = good;
        broken.standardDate = rule;
        bad.push_back(Tzi(broken));
    }
    for (std::size_t i = 0; i < bad.size(); ++i) {
        TimeZoneInfo zone = AusEastern();
        EXPECT_FALSE(zone.ReadTzi(bad[i].data(), bad[i].size())) << "case " << i;
        EXPECT_EQ(-600, zone.bias) << "case " << i;
        EXPECT_EQ(AusEastern().daylightDate, zone.daylightDate) << "case " << i;
    }
}

TEST(TimeZoneInfoTest, AcceptsAZoneWithoutDaylightSavingWhateverItsUnusedRuleFields)
{
    TimeZoneInfo plain = Zone(-480, 0, Rule(0, 9, 0), Rule(0, 0, 0));
    const std::vector<std::uint8_t> bytes = Tzi(plain);
    TimeZoneInfo zone;
    ASSERT_TRUE(zone.ReadTzi(bytes.data(), bytes.size()));
    EXPECT_EQ(-480, zone.bias);
    EXPECT_FALSE(zone.daylightDate.HasChange());
}

// --- transition days ---

struct TransitionCase {
    int year, month;
    TimeZoneRule rule;
    const char* expected;
};

TEST(TimeZoneListTest, GetTransitionDateFindsTheWeekdayOfTheWeek)
{
    const TransitionCase cases[] = {
        {2007, 3, Rule(3, 0, 2), "2007-03-11 00:00"},    // US daylight time from 2007
        {2007, 11, Rule(11, 0, 1), "2007-11-04 00:00"},  // US standard time from 2007
        {2006, 10, Rule(10, 0, 5), "2006-10-29 00:00"},  // US standard time up to 2006
        {2006, 4, Rule(4, 0, 1), "2006-04-02 00:00"},    // US daylight time up to 2006
        {2007, 4, Rule(4, 0, 1), "2007-04-01 00:00"},    // the 1st is itself the weekday
        {2007, 10, Rule(10, 0, 5), "2007-10-28 00:00"},  // a month with four Sundays
        {2007, 9, Rule(9, 0, 5), "2007-09-30 00:00"},    // the last is the 5th
        {2008, 2, Rule(2, 5, 5), "2008-02-29 00:00"},    // leap day, a Friday
        {2007, 12, Rule(12, 6, 4), "2007-12-22 00:00"},  // Saturday, week 4
        {9999, 12, Rule(12, 5, 5), "9999-12-31 00:00"},  // the last representable month
    };
    for (const TransitionCase& c : cases) {
        COleDateTime d(c.year, c.month, 1, 0, 0, 0);
        ASSERT_TRUE(CTimeZoneList::GetTransitionDate(d, c.rule));
        EXPECT_EQ(c.expected, Text(d));
    }
}

TEST(TimeZoneListTest, GetTransitionDateResultIsAtMidnight)
{
    COleDateTime d(2007, 3, 1, 17, 45, 0);
    ASSERT_TRUE(CTimeZoneList::GetTransitionDate(d, Rule(3, 0, 2)));
    EXPECT_EQ("2007-03-11 00:00", Text(d));
}

TEST(TimeZoneListTest, GetTransitionDateStartsAnInvalidDateInJanuaryOfThisYear)
{
    COleDateTime d;
    d.SetStatus(COleDateTime::invalid);
    ASSERT_TRUE(CTimeZoneList::GetTransitionDate(d, Rule(1, 1, 1)));
    EXPECT_EQ(COleDateTime::Now().GetYear(), d.GetYear());
    EXPECT_EQ(1, d.GetMonth());
    EXPECT_LE(d.GetDay(), 7);
    EXPECT_EQ(2, d.GetDayOfWeek());  // Monday
}

TEST(TimeZoneListTest, GetTransitionDateRefusesARuleThatNamesNoDay)
{
    for (const TimeZoneRule& rule : {Rule(3, 7, 2), Rule(3, 0xFFFF, 1), Rule(3, 0, 0), Rule(3, 0, 6)}) {
        COleDateTime d(2007, 3, 1, 0, 0, 0);
        EXPECT_FALSE(CTimeZoneList::GetTransitionDate(d, rule));
        EXPECT_EQ("2007-03-01 00:00", Text(d));
    }
}

// --- local time to UTC ---

struct BiasCase {
    const char* name;
    TimeZoneInfo zone;
    COleDateTime local;
    const char* utc;
};

TEST(TimeZoneListTest, ApplyTimeZoneBiasFollowsTheSeasons)
{
    const BiasCase cases[] = {
        {"US 2007 summer", Eastern2007(), COleDateTime(2007, 7, 1, 12, 0, 0), "2007-07-01 16:00"},
        {"US 2007 winter", Eastern2007(), COleDateTime(2007, 1, 1, 12, 0, 0), "2007-01-01 17:00"},
        {"US 2007 midnight of the change", Eastern2007(), COleDateTime(2007, 3, 11, 0, 0, 0), "2007-03-11 05:00"},
        {"US 2007 day of the change", Eastern2007(), COleDateTime(2007, 3, 11, 12, 0, 0), "2007-03-11 16:00"},
        {"US 2007 midnight of the change back", Eastern2007(), COleDateTime(2007, 11, 4, 0, 0, 0), "2007-11-04 04:00"},
        {"US 2007 day of the change back", Eastern2007(), COleDateTime(2007, 11, 4, 12, 0, 0), "2007-11-04 17:00"},
        {"US 2006 rule, late March", Eastern2006(), COleDateTime(2006, 3, 20, 12, 0, 0), "2006-03-20 17:00"},
        {"US 2006 rule, after 2 April", Eastern2006(), COleDateTime(2006, 4, 3, 12, 0, 0), "2006-04-03 16:00"},
        {"US 2006 rule, after 29 October", Eastern2006(), COleDateTime(2006, 10, 30, 12, 0, 0), "2006-10-30 17:00"},
        {"US 2007 rule, 20 March 2007", Eastern2007(), COleDateTime(2007, 3, 20, 12, 0, 0), "2007-03-20 16:00"},
        {"Sydney summer, January", AusEastern(), COleDateTime(2007, 1, 15, 12, 0, 0), "2007-01-15 01:00"},
        {"Sydney summer, December", AusEastern(), COleDateTime(2007, 12, 25, 12, 0, 0), "2007-12-25 01:00"},
        {"Sydney winter", AusEastern(), COleDateTime(2007, 7, 15, 12, 0, 0), "2007-07-15 02:00"},
        {"Sydney midnight of the change back", AusEastern(), COleDateTime(2007, 4, 1, 0, 0, 0), "2007-03-31 13:00"},
        {"Sydney day of the change back", AusEastern(), COleDateTime(2007, 4, 1, 12, 0, 0), "2007-04-01 02:00"},
        {"Sydney midnight of the change", AusEastern(), COleDateTime(2007, 10, 7, 0, 0, 0), "2007-10-06 14:00"},
        {"Sydney day of the change", AusEastern(), COleDateTime(2007, 10, 7, 12, 0, 0), "2007-10-07 01:00"},
        {"no daylight saving", Zone(300, -60, Rule(0, 0, 0), Rule(0, 0, 0)), COleDateTime(2007, 7, 1, 12, 0, 0),
         "2007-07-01 17:00"},
        {"daylight rule alone", Zone(300, -60, Rule(3, 0, 2), Rule(0, 0, 0)), COleDateTime(2007, 7, 1, 12, 0, 0),
         "2007-07-01 17:00"},
        {"both changes on one day", Zone(300, -60, Rule(3, 0, 2), Rule(3, 0, 2)), COleDateTime(2007, 3, 11, 12, 0, 0),
         "2007-03-11 17:00"},
        {"month 13", Zone(300, -60, Rule(13, 0, 2), Rule(11, 0, 1)), COleDateTime(2007, 7, 1, 12, 0, 0),
         "2007-07-01 17:00"},
        {"weekday 7", Zone(300, -60, Rule(3, 7, 2), Rule(11, 0, 1)), COleDateTime(2007, 7, 1, 12, 0, 0),
         "2007-07-01 17:00"},
    };
    for (const BiasCase& c : cases) {
        COleDateTime d = c.local;
        CTimeZoneList::ApplyTimeZoneBias(d, c.zone);
        EXPECT_EQ(c.utc, Text(d)) << c.name;
    }
}

TEST(TimeZoneListTest, ApplyTimeZoneBiasAddsTheStandardBiasOutsideDaylightTime)
{
    TimeZoneInfo zone = Eastern2007();
    zone.standardBias = 30;
    COleDateTime d(2007, 1, 1, 12, 0, 0);
    CTimeZoneList::ApplyTimeZoneBias(d, zone);
    EXPECT_EQ("2007-01-01 17:30", Text(d));
}

TEST(TimeZoneListTest, ApplyTimeZoneBiasLeavesAnInvalidDateAlone)
{
    COleDateTime d(2007, 7, 1, 12, 0, 0);
    d.SetStatus(COleDateTime::null);
    const double before = d.m_dt;
    CTimeZoneList::ApplyTimeZoneBias(d, Eastern2007());
    EXPECT_EQ(COleDateTime::null, d.GetStatus());
    EXPECT_EQ(before, d.m_dt);
}

TEST(TimeZoneListTest, ApplyTimeZoneBiasSurvivesExtremeBiases)
{
    TimeZoneInfo zone = Eastern2007();
    zone.bias = INT32_MAX;
    zone.daylightBias = INT32_MAX;
    zone.standardBias = INT32_MAX;
    COleDateTime d(2007, 7, 1, 12, 0, 0);
    CTimeZoneList::ApplyTimeZoneBias(d, zone);
    EXPECT_FALSE(d.IsValid());  // far beyond the year 9999
}

// --- the list ---

// A registry-like list kept in memory.
class CFakeTimeZoneSource : public CTimeZoneSource {
public:
    bool hasList = true;
    std::vector<std::string> order;
    std::map<std::string, ZoneValues> zones;

    void Add(const std::string& key, const ZoneValues& values)
    {
        order.push_back(key);
        zones[key] = values;
    }

    bool ListZoneKeys(std::vector<std::string>& keyNames) override
    {
        if (!hasList) {
            return false;
        }
        keyNames.insert(keyNames.end(), order.begin(), order.end());
        return true;
    }

    bool ReadZone(const std::string& keyName, ZoneValues& values) override
    {
        const auto found = zones.find(keyName);
        if (found == zones.end()) {
            return false;
        }
        values = found->second;
        return true;
    }
};

CTimeZoneSource::ZoneValues Values(const TimeZoneInfo& zone, const std::string& display, const std::string& std)
{
    CTimeZoneSource::ZoneValues values;
    values.hasTzi = true;
    values.tzi = Tzi(zone);
    values.hasDisplay = true;
    values.display = display;
    values.hasStd = true;
    values.standardName = std;
    return values;
}

class TimeZoneListLoadTest : public ::testing::Test {
protected:
    TimeZoneListLoadTest()
    {
        source.Add("Eastern Standard Time", Values(Eastern2007(), "(UTC-05:00) Eastern", "Eastern Standard Time"));
        source.Add("AUS Eastern Standard Time", Values(AusEastern(), "(UTC+10:00) Sydney", "AUS Eastern Standard Time"));
        // A machine whose key names are not the standard names.
        source.Add("US Central", Values(Zone(360, -60, Rule(3, 0, 2), Rule(11, 0, 1)), "(UTC-06:00) Central",
                                        "Central Standard Time"));
    }

    static void ExpectOnlyByKeyWithZeroBiases(const CTimeZoneList& list, const std::string& key,
                                              const std::string& std)
    {
        TimeZoneInfo zone = AusEastern();
        ASSERT_TRUE(list.GetTimeZone(key, zone)) << key;
        EXPECT_EQ(key, zone.keyName);
        EXPECT_EQ("", zone.displayName) << key;
        EXPECT_EQ(0, zone.bias) << key;
        EXPECT_EQ(0, zone.daylightBias) << key;
        EXPECT_FALSE(zone.daylightDate.HasChange()) << key;
        EXPECT_FALSE(list.GetTimeZone(std, zone)) << key;
    }

    CFakeTimeZoneSource source;
};

TEST_F(TimeZoneListLoadTest, FindsZonesByKeyNameAndByStandardName)
{
    CTimeZoneList list(source);
    TimeZoneInfo zone;
    ASSERT_TRUE(list.GetTimeZone("Eastern Standard Time", zone));
    EXPECT_EQ("Eastern Standard Time", zone.keyName);
    EXPECT_EQ("(UTC-05:00) Eastern", zone.displayName);
    EXPECT_EQ(300, zone.bias);
    EXPECT_EQ(Rule(3, 0, 2), zone.daylightDate);

    ASSERT_TRUE(list.GetTimeZone("Central Standard Time", zone));
    EXPECT_EQ("US Central", zone.keyName);
    EXPECT_EQ(360, zone.bias);
    ASSERT_TRUE(list.GetTimeZone("US Central", zone));
    EXPECT_EQ(360, zone.bias);

    EXPECT_FALSE(list.GetTimeZone("Mars Standard Time", zone));
    EXPECT_EQ(360, zone.bias);  // untouched by a failed look-up
}

TEST_F(TimeZoneListLoadTest, KeyNamesComeBeforeStandardNames)
{
    // A zone whose standard name is another zone's key name.
    source.Add("Odd", Values(Zone(0, 0, Rule(0, 0, 0), Rule(0, 0, 0)), "(UTC) Odd", "Eastern Standard Time"));
    CTimeZoneList list(source);
    TimeZoneInfo zone;
    ASSERT_TRUE(list.GetTimeZone("Eastern Standard Time", zone));
    EXPECT_EQ(300, zone.bias);
}

TEST_F(TimeZoneListLoadTest, ListsKeyAndDisplayNamesPairwiseInKeyOrder)
{
    CTimeZoneList list(source);
    std::vector<std::string> keys = {"kept"};
    std::vector<std::string> displays = {"kept"};
    list.GetZoneNames(keys, displays);
    EXPECT_EQ((std::vector<std::string>{"kept", "AUS Eastern Standard Time", "Eastern Standard Time", "US Central"}),
              keys);
    EXPECT_EQ((std::vector<std::string>{"kept", "(UTC+10:00) Sydney", "(UTC-05:00) Eastern", "(UTC-06:00) Central"}),
              displays);
}

TEST_F(TimeZoneListLoadTest, UnreadableOrBrokenZonesStayListedWithZeroBiases)
{
    CTimeZoneSource::ZoneValues noTzi = Values(Eastern2007(), "(UTC-05:00) A", "A Std");
    noTzi.hasTzi = false;
    source.Add("No TZI", noTzi);
    CTimeZoneSource::ZoneValues noDisplay = Values(Eastern2007(), "(UTC-05:00) B", "B Std");
    noDisplay.hasDisplay = false;
    source.Add("No Display", noDisplay);
    CTimeZoneSource::ZoneValues shortTzi = Values(Eastern2007(), "(UTC-05:00) C", "C Std");
    shortTzi.tzi.resize(40);
    source.Add("Short TZI", shortTzi);
    CTimeZoneSource::ZoneValues longTzi = Values(Eastern2007(), "(UTC-05:00) D", "D Std");
    longTzi.tzi.resize(45);
    source.Add("Long TZI", longTzi);
    TimeZoneInfo badMonth = Eastern2007();
    badMonth.daylightDate.wMonth = 13;
    source.Add("Month 13", Values(badMonth, "(UTC-05:00) E", "E Std"));
    TimeZoneInfo badWeekday = Eastern2007();
    badWeekday.standardDate.wDayOfWeek = 9;
    source.Add("Weekday 9", Values(badWeekday, "(UTC-05:00) F", "F Std"));
    source.order.push_back("Key gone");  // listed, but its key does not open

    CTimeZoneList list(source);
    ExpectOnlyByKeyWithZeroBiases(list, "No TZI", "A Std");
    ExpectOnlyByKeyWithZeroBiases(list, "No Display", "B Std");
    ExpectOnlyByKeyWithZeroBiases(list, "Short TZI", "C Std");
    ExpectOnlyByKeyWithZeroBiases(list, "Long TZI", "D Std");
    ExpectOnlyByKeyWithZeroBiases(list, "Month 13", "E Std");
    ExpectOnlyByKeyWithZeroBiases(list, "Weekday 9", "F Std");
    ExpectOnlyByKeyWithZeroBiases(list, "Key gone", "none");

    TimeZoneInfo zone;
    EXPECT_TRUE(list.GetTimeZone("AUS Eastern Standard Time", zone));  // the good ones are unharmed
}

TEST_F(TimeZoneListLoadTest, AZoneWithoutStdIsFoundByKeyNameOnly)
{
    CTimeZoneSource::ZoneValues noStd = Values(AusEastern(), "(UTC+10:00) Brisbane", "");
    noStd.hasStd = false;
    source.Add("E. Australia Standard Time", noStd);
    CTimeZoneList list(source);
    TimeZoneInfo zone;
    ASSERT_TRUE(list.GetTimeZone("E. Australia Standard Time", zone));
    EXPECT_EQ("(UTC+10:00) Brisbane", zone.displayName);
    EXPECT_EQ(-600, zone.bias);
    EXPECT_FALSE(list.GetTimeZone("", zone));
}

TEST_F(TimeZoneListLoadTest, WithoutAListEveryLookUpFails)
{
    source.hasList = false;
    CTimeZoneList list(source);
    TimeZoneInfo zone;
    EXPECT_FALSE(list.GetTimeZone("Eastern Standard Time", zone));
    std::vector<std::string> keys;
    std::vector<std::string> displays;
    list.GetZoneNames(keys, displays);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(displays.empty());
}

TEST_F(TimeZoneListLoadTest, LoadingAgainReplacesTheList)
{
    CTimeZoneList list(source);
    CFakeTimeZoneSource other;
    other.Add("UTC", Values(Zone(0, 0, Rule(0, 0, 0), Rule(0, 0, 0)), "(UTC) Coordinated Universal Time", "UTC"));
    list.LoadZones(other);
    TimeZoneInfo zone;
    EXPECT_TRUE(list.GetTimeZone("UTC", zone));
    EXPECT_FALSE(list.GetTimeZone("Eastern Standard Time", zone));
    EXPECT_FALSE(list.GetTimeZone("Central Standard Time", zone));
}

}  // namespace

#include "server/feed/timezones/RegistryTimeZoneSource.h"

#include "server/feed/timezones/TimeZoneList.h"
#include "server/feed/timezones/tests/TimeZoneFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tzfixtures;

namespace {

std::string Text(const COleDateTime& d)
{
    return d.Format("%Y-%m-%d %H:%M");
}

TEST(RegistryTimeZoneSourceTest, ListKeyDependsOnThePlatformFamily)
{
    EXPECT_STREQ("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones",
                 CRegistryTimeZoneSource::ListKeyForPlatform(VER_PLATFORM_WIN32_NT));
    EXPECT_STREQ("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Time Zones",
                 CRegistryTimeZoneSource::ListKeyForPlatform(VER_PLATFORM_WIN32_WINDOWS));
    EXPECT_EQ(nullptr, CRegistryTimeZoneSource::ListKeyForPlatform(VER_PLATFORM_WIN32s));
}

TEST(RegistryTimeZoneSourceTest, LoadsTheMachinesEasternStandardTime)
{
    CRegistryTimeZoneSource source;
    CTimeZoneList list(source);
    TimeZoneInfo zone;
    ASSERT_TRUE(list.GetTimeZone("Eastern Standard Time", zone));
    EXPECT_EQ("Eastern Standard Time", zone.keyName);
    EXPECT_NE(std::string::npos, zone.displayName.find("Eastern")) << zone.displayName;
    EXPECT_EQ(300, zone.bias);
    EXPECT_EQ(0, zone.standardBias);
    EXPECT_EQ(-60, zone.daylightBias);
    EXPECT_EQ(Rule(3, 0, 2), zone.daylightDate);
    EXPECT_EQ(Rule(11, 0, 1), zone.standardDate);

    COleDateTime summer(2007, 7, 1, 12, 0, 0);
    CTimeZoneList::ApplyTimeZoneBias(summer, zone);
    EXPECT_EQ("2007-07-01 16:00", Text(summer));
    COleDateTime winter(2007, 1, 1, 12, 0, 0);
    CTimeZoneList::ApplyTimeZoneBias(winter, zone);
    EXPECT_EQ("2007-01-01 17:00", Text(winter));
}

TEST(RegistryTimeZoneSourceTest, TheMachinesSydneyZoneHasDaylightTimeInJanuary)
{
    CRegistryTimeZoneSource source;
    CTimeZoneList list(source);
    TimeZoneInfo zone;
    ASSERT_TRUE(list.GetTimeZone("AUS Eastern Standard Time", zone));
    EXPECT_EQ(-600, zone.bias);
    COleDateTime summer(2007, 1, 15, 12, 0, 0);
    CTimeZoneList::ApplyTimeZoneBias(summer, zone);
    EXPECT_EQ("2007-01-15 01:00", Text(summer));
    COleDateTime winter(2007, 7, 15, 12, 0, 0);
    CTimeZoneList::ApplyTimeZoneBias(winter, zone);
    EXPECT_EQ("2007-07-15 02:00", Text(winter));
}

TEST(RegistryTimeZoneSourceTest, ListsEveryZoneOfTheMachineWithItsDisplayName)
{
    CRegistryTimeZoneSource source;
    CTimeZoneList list(source);
    std::vector<std::string> keys;
    std::vector<std::string> displays;
    list.GetZoneNames(keys, displays);
    ASSERT_EQ(keys.size(), displays.size());
    EXPECT_GT(keys.size(), 50u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_FALSE(displays[i].empty()) << keys[i];
    }
}

// A list of our own under HKCU, with values a damaged registry could hold.
class RegistryTimeZoneFixtureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = "Software\\ZorvTests\\TimeZones" + std::to_string(GetCurrentProcessId());
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
    }

    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str()); }

    HKEY CreateZone(const std::string& name)
    {
        HKEY key = nullptr;
        const std::string path = m_path + "\\" + name;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &key, nullptr));
        return key;
    }

    static void SetText(HKEY key, const char* name, const std::string& text)
    {
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    }

    static void SetBytes(HKEY key, const char* name, const std::vector<std::uint8_t>& bytes)
    {
        RegSetValueExA(key, name, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    }

    void AddZone(const std::string& name, const std::vector<std::uint8_t>& tzi, const std::string& display,
                 const std::string& std)
    {
        HKEY key = CreateZone(name);
        SetBytes(key, "TZI", tzi);
        SetText(key, "Display", display);
        SetText(key, "Std", std);
        RegCloseKey(key);
    }

    std::string m_path;
};

TEST_F(RegistryTimeZoneFixtureTest, ReadsZonesAndSkipsDamagedValuesCleanly)
{
    AddZone("US Eastern", Tzi(Eastern2007()), "(UTC-05:00) Eastern", "Eastern Standard Time");
    std::vector<std::uint8_t> shortTzi = Tzi(Eastern2007());
    shortTzi.resize(43);
    AddZone("Short", shortTzi, "(UTC-05:00) Short", "Short Std");
    std::vector<std::uint8_t> longTzi = Tzi(Eastern2007());
    longTzi.resize(200, 0xAB);
    AddZone("Long", longTzi, "(UTC-05:00) Long", "Long Std");
    TimeZoneInfo badMonth = Eastern2007();
    badMonth.standardDate.wMonth = 13;
    AddZone("Month 13", Tzi(badMonth), "(UTC-05:00) Month 13", "Month 13 Std");
    TimeZoneInfo badWeekday = Eastern2007();
    badWeekday.daylightDate.wDayOfWeek = 7;
    AddZone("Weekday 7", Tzi(badWeekday), "(UTC-05:00) Weekday 7", "Weekday 7 Std");
    HKEY noTzi = CreateZone("No TZI");
    SetText(noTzi, "Display", "(UTC-05:00) No TZI");
    SetText(noTzi, "Std", "No TZI Std");
    RegCloseKey(noTzi);
    HKEY longDisplay = CreateZone("Long Display");
    SetBytes(longDisplay, "TZI", Tzi(Eastern2007()));
    SetText(longDisplay, "Display", std::string(5000, 'x'));
    RegCloseKey(longDisplay);
    HKEY unterminated = CreateZone("Unterminated");
    SetBytes(unterminated, "TZI", Tzi(AusEastern()));
    RegSetValueExA(unterminated, "Display", 0, REG_SZ, reinterpret_cast<const BYTE*>("Sydney"), 6);
    RegCloseKey(unterminated);

    CRegistryTimeZoneSource source(HKEY_CURRENT_USER, m_path);
    CTimeZoneList list(source);

    TimeZoneInfo zone;
    ASSERT_TRUE(list.GetTimeZone("Eastern Standard Time", zone));  // by its standard name
    EXPECT_EQ("US Eastern", zone.keyName);
    EXPECT_EQ("(UTC-05:00) Eastern", zone.displayName);
    EXPECT_EQ(300, zone.bias);
    EXPECT_EQ(Rule(3, 0, 2), zone.daylightDate);

    ASSERT_TRUE(list.GetTimeZone("Unterminated", zone));
    EXPECT_EQ("Sydney", zone.displayName);
    EXPECT_EQ(-600, zone.bias);

    for (const char* name : {"Short", "Long", "Month 13", "Weekday 7", "No TZI", "Long Display"}) {
        TimeZoneInfo damaged;
        ASSERT_TRUE(list.GetTimeZone(name, damaged)) << name;
        EXPECT_EQ("", damaged.displayName) << name;
        EXPECT_EQ(0, damaged.bias) << name;
        EXPECT_FALSE(damaged.daylightDate.HasChange()) << name;
        EXPECT_FALSE(list.GetTimeZone(std::string(name) + " Std", damaged)) << name;
    }
}

TEST_F(RegistryTimeZoneFixtureTest, AMissingListKeyGivesAnEmptyList)
{
    CRegistryTimeZoneSource source(HKEY_CURRENT_USER, m_path + "\\Nowhere");
    CTimeZoneList list(source);
    std::vector<std::string> keys;
    std::vector<std::string> displays;
    list.GetZoneNames(keys, displays);
    EXPECT_TRUE(keys.empty());
}

}  // namespace

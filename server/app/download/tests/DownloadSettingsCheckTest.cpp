#include "server/app/download/DownloadSettingsCheck.h"

#include "server/app/download/DownloadOrderBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(DownloadSettingsCheck, SettingsWhoseOrdersTheLoaderWouldDropAreRefusedWithTheReason)
{
    const std::uint32_t text = CDownloadOrderBuilder::kTextMode;
    const std::uint32_t direct = CDownloadOrderBuilder::kDirectMode;
    const struct {
        const char* name;
        std::uint32_t mode;
        std::function<void(SDownloadSettings&)> change;
        std::string refusal;  // empty: taken
    } cases[] = {
        {"one minute", text, [](SDownloadSettings&) {}, ""},
        {"no time frame", text, [](SDownloadSettings& s) { s.oneMinute = false; }, CDownloadSettingsCheck::kNoTimeFrame},
        {"no time frame, direct", direct, [](SDownloadSettings& s) { s.oneMinute = false; },
         CDownloadSettingsCheck::kNoTimeFrame},
        {"ticks alone", text, [](SDownloadSettings& s) { s.oneMinute = false; s.oneTick = true; }, ""},
        {"ticks alone, direct", direct, [](SDownloadSettings& s) { s.oneMinute = false; s.oneTick = true; }, ""},
        {"ticks and minutes", text, [](SDownloadSettings& s) { s.oneTick = true; }, ""},
        {"ticks and minutes, direct", direct, [](SDownloadSettings& s) { s.oneTick = true; },
         CDownloadSettingsCheck::kTicksWithOtherFrames},
        {"ticks and days, direct", direct, [](SDownloadSettings& s) { s.oneMinute = false; s.oneTick = true; s.oneDay = true; },
         CDownloadSettingsCheck::kTicksWithOtherFrames},
        {"minutes and days, direct", direct, [](SDownloadSettings& s) { s.oneDay = true; }, ""},
        {"10 digits", text, [](SDownloadSettings& s) { s.textDigits = 10; }, ""},
        {"11 digits", text, [](SDownloadSettings& s) { s.textDigits = 11; }, CDownloadSettingsCheck::DigitsOutOfRange()},
        {"11 digits of a direct order (unused)", direct, [](SDownloadSettings& s) { s.textDigits = 11; }, ""},
        {"36500 days back", text, [](SDownloadSettings& s) { s.daysBack = 36500; }, ""},
        {"36501 days back", text, [](SDownloadSettings& s) { s.daysBack = 36501; }, CDownloadSettingsCheck::TooManyDaysBack()},
        {"36501 days back of a date range (unused)", text,
         [](SDownloadSettings& s) { s.daysBack = 36501; s.rangeKind = 1; }, ""},
    };
    for (const auto& c : cases) {
        SDownloadSettings settings;
        settings.oneMinute = true;
        settings.daysBack = 5;
        settings.textDigits = 5;
        c.change(settings);
        EXPECT_EQ(CDownloadSettingsCheck::Refusal(settings, c.mode), c.refusal) << c.name;
    }
}

}  // namespace

#include "server/app/download/DownloadSettingsCheck.h"

#include "loader/records/SIBLoad.h"
#include "server/app/download/DownloadOrderBuilder.h"

std::string CDownloadSettingsCheck::Refusal(const SDownloadSettings& settings, std::uint32_t mode)
{
    const std::uint32_t types = CDownloadOrderBuilder(settings, mode).DataTypes();
    if (types == 0) {
        return kNoTimeFrame;
    }
    if (mode == CDownloadOrderBuilder::kDirectMode && (types & SIBLoad::kTicks) != 0 && types != SIBLoad::kTicks) {
        return kTicksWithOtherFrames;
    }
    // The loader would cut more digits to its maximum without a word.
    if (mode == CDownloadOrderBuilder::kTextMode && settings.textDigits > SIBLoad::kMaxDecimals) {
        return DigitsOutOfRange();
    }
    if (settings.rangeKind == 0 && settings.daysBack > SIBLoad::kMaxDaysBack) {
        return TooManyDaysBack();
    }
    return std::string();
}

std::string CDownloadSettingsCheck::DigitsOutOfRange()
{
    return "The number of digits after the decimal point must be from 0 to " + std::to_string(SIBLoad::kMaxDecimals) +
           ".";
}

std::string CDownloadSettingsCheck::TooManyDaysBack()
{
    return "Days back must be from 0 to " + std::to_string(SIBLoad::kMaxDaysBack) + ".";
}

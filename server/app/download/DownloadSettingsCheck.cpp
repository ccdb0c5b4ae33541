#include "server/app/download/DownloadSettingsCheck.h"

#include "loader/records/SIBLoad.h"
#include "server/app/download/DownloadOrderBuilder.h"

std::string CDownloadSettingsCheck::Refusal(const SDownloadSettings& settings, std::uint32_t mode)
{
    if (CDownloadOrderBuilder(settings, mode).DataTypes() == 0) {
        return kNoTimeFrame;
    }
    // The loader would cut more digits to its maximum without a word.
    if (mode == CDownloadOrderBuilder::kTextMode && settings.textDigits > SIBLoad::kMaxDecimals) {
        return kDigitsOutOfRange;
    }
    if (settings.rangeKind == 0 && settings.daysBack > SIBLoad::kMaxDaysBack) {
        return kTooManyDaysBack;
    }
    return std::string();
}

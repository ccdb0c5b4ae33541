#pragma once

#include "server/app/download/DownloadSettings.h"

#include <cstdint>
#include <string>

// Whether the loader would take the orders that the wizard's settings make. The wizard keeps
// its Finish closed with the reason, so the user is never left with orders the loader drops
// without a word (it has no way to answer the server).
class CDownloadSettingsCheck {
public:
    static constexpr const char* kNoTimeFrame = "Please choose at least one time frame to download.";
    // The loader skips ticks ordered beside bars for direct output: they would be written into
    // the same collected minute data.
    static constexpr const char* kTicksWithOtherFrames =
        "To prevent corruption of collected minute data, \"1 Tick\" cannot be sent to GlobalServer together "
        "with other time frames. Please run request as separated download";

    // The message for the user; empty when the loader takes such orders. `mode` is the
    // command's export mode (CDownloadOrderBuilder).
    static std::string Refusal(const SDownloadSettings& settings, std::uint32_t mode);

    static std::string DigitsOutOfRange();
    static std::string TooManyDaysBack();
};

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
    static constexpr const char* kDigitsOutOfRange =
        "The number of digits after the decimal point must be from 0 to 10.";
    static constexpr const char* kTooManyDaysBack = "Days back must be from 0 to 36500.";

    // The message for the user; empty when the loader takes such orders. `mode` is the
    // command's export mode (CDownloadOrderBuilder).
    static std::string Refusal(const SDownloadSettings& settings, std::uint32_t mode);
};

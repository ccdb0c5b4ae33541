#pragma once

#include "server/symbols/config/ReconnectInfo.h"

// The "Data collection schedule" of one symbol: the daily window and weekdays of the rule,
// switched by `scheduleEnabled`. The inherited `enabled` word has no meaning here: it is
// neither copied nor stored.
struct SScheduleInfo : SReconnectInfo {
    static constexpr std::size_t kFormSize = kWordSize + (SReconnectInfo::kFormSize - kWordSize);

    SScheduleInfo();
    SScheduleInfo(const SScheduleInfo& other);
    SScheduleInfo& operator=(const SScheduleInfo& other);

    // scheduleEnabled, then the rest of the full rule form.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    std::uint32_t scheduleEnabled = 0;
};

static_assert(SScheduleInfo::kFormSize == 80, "the schedule form is 80 bytes");

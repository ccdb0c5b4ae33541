#pragma once

#include "server/symbols/config/ReconnectInfo.h"

#include <array>

// The seven weekday flags of a rule, Sunday first, as seven consecutive check boxes show them.
class CWeekdayFlags {
public:
    static std::array<int, 7> Get(const SReconnectInfo& rule);
    static void Set(const std::array<int, 7>& flags, SReconnectInfo& rule);
};

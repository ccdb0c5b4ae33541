#include "server/app/symbolsheet/WeekdayFlags.h"

namespace {

std::array<std::uint32_t SReconnectInfo::*, 7> Members()
{
    return {&SReconnectInfo::sunday,   &SReconnectInfo::monday, &SReconnectInfo::tuesday,
            &SReconnectInfo::wednesday, &SReconnectInfo::thursday, &SReconnectInfo::friday,
            &SReconnectInfo::saturday};
}

}  // namespace

std::array<int, 7> CWeekdayFlags::Get(const SReconnectInfo& rule)
{
    std::array<int, 7> flags{};
    const auto members = Members();
    for (std::size_t day = 0; day < flags.size(); ++day) {
        flags[day] = rule.*members[day] != 0;
    }
    return flags;
}

void CWeekdayFlags::Set(const std::array<int, 7>& flags, SReconnectInfo& rule)
{
    const auto members = Members();
    for (std::size_t day = 0; day < flags.size(); ++day) {
        rule.*members[day] = flags[day] != 0;
    }
}

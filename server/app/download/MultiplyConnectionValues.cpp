#include "server/app/download/MultiplyConnectionValues.h"

#include "server/app/symbolsheet/SymbolSheetRes.h"
#include "server/app/symbolsheet/WeekdayFlags.h"
#include "server/symbols/config/SymbolConfig.h"

CMultiplyConnectionValues CMultiplyConnectionValues::FromConfig(const CSymbolConfig& config)
{
    const SReconnectInfo& rule = config.reconnect;
    CMultiplyConnectionValues v;
    v.enabled = rule.enabled != 0;
    v.minutes = rule.minutes;
    v.fromTime = rule.fromTime;
    v.toTime = rule.toTime;
    v.weekdays = CWeekdayFlags::Get(rule);
    v.action = static_cast<int>(rule.action);
    return v;
}

void CMultiplyConnectionValues::ToConfig(CSymbolConfig& config) const
{
    SReconnectInfo& rule = config.reconnect;
    rule.enabled = enabled != 0;
    rule.minutes = minutes;
    rule.fromTime = fromTime;
    rule.toTime = toTime;
    CWeekdayFlags::Set(weekdays, rule);
    // A radio group with no button checked keeps the first action.
    rule.action = action > 0 ? static_cast<std::uint32_t>(action) : SReconnectInfo::rerequestSymbol;
}

std::vector<std::pair<int, bool>> CMultiplyConnectionValues::Enabling() const
{
    const bool on = enabled != 0;
    std::vector<std::pair<int, bool>> states;
    for (const int id : {IDC_RECONNECT_MINUTES, IDC_RECONNECT_FROM, IDC_RECONNECT_TO, IDC_ACTION_REREQUEST,
                         IDC_ACTION_RECONNECT_ALL, IDC_ACTION_NOTIFY}) {
        states.emplace_back(id, on);
    }
    for (int day = 0; day < 7; ++day) {
        states.emplace_back(IDC_RECONNECT_SUNDAY + day, on);
    }
    return states;
}

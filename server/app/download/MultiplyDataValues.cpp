#include "server/app/download/MultiplyDataValues.h"

#include "server/app/symbolsheet/SymbolSheetRes.h"
#include "server/app/symbolsheet/WeekdayFlags.h"
#include "server/symbols/config/SymbolConfig.h"

CMultiplyDataValues CMultiplyDataValues::FromConfig(const CSymbolConfig& config)
{
    CMultiplyDataValues v;
    v.multiplyPrice = config.multiplyPrice != 0;
    v.multiplyValue = config.multiplyValue;
    v.dividePrice = config.dividePrice != 0;
    v.divideValue = config.divideValue;
    v.divideByPrice = config.divideByPrice != 0;
    v.divideByValue = config.divideByValue;
    v.useDataFilter = config.useDataFilter != 0;
    v.scheduleEnabled = config.schedule.scheduleEnabled != 0;
    v.fromTime = config.schedule.fromTime;
    v.toTime = config.schedule.toTime;
    v.weekdays = CWeekdayFlags::Get(config.schedule);
    return v;
}

void CMultiplyDataValues::ToConfig(CSymbolConfig& config, const std::string& chosenLibrary) const
{
    config.calcTradePrice = calcTradePrice != 0;
    // A radio group with no button checked keeps the first choice.
    config.tradePriceSource = tradePriceSource > 0 ? static_cast<std::uint32_t>(tradePriceSource) : 0;
    config.calcTradeVolume = calcTradeVolume != 0;
    config.tradeVolumeSource = tradeVolumeSource > 0 ? static_cast<std::uint32_t>(tradeVolumeSource) : 0;
    config.omitZeroSizeAsk = omitZeroSizeAsk != 0;
    config.omitZeroSizeBid = omitZeroSizeBid != 0;
    config.omitZeroVolumeTrade = omitZeroVolumeTrade != 0;
    config.useDataFilter = useDataFilter != 0;
    config.schedule.scheduleEnabled = scheduleEnabled != 0;
    config.schedule.fromTime = fromTime;
    config.schedule.toTime = toTime;
    CWeekdayFlags::Set(weekdays, config.schedule);
    if (!chosenLibrary.empty()) {
        config.dataFilter.path = chosenLibrary;
    }
    config.multiplyPrice = multiplyPrice != 0;
    config.multiplyValue = multiplyValue;
    config.dividePrice = dividePrice != 0;
    config.divideValue = divideValue;
    config.divideByPrice = divideByPrice != 0;
    config.divideByValue = divideByValue;
}

std::vector<std::pair<int, bool>> CMultiplyDataValues::Enabling() const
{
    std::vector<std::pair<int, bool>> states;
    for (const int id : {IDC_PRICE_ASK, IDC_PRICE_BID, IDC_PRICE_MID}) {
        states.emplace_back(id, calcTradePrice != 0);
    }
    for (const int id : {IDC_VOLUME_ASK, IDC_VOLUME_BID, IDC_VOLUME_MID, IDC_VOLUME_SESSION}) {
        states.emplace_back(id, calcTradeVolume != 0);
    }
    states.emplace_back(IDC_MULTIPLY_VALUE, multiplyPrice != 0);
    states.emplace_back(IDC_DIVIDE_VALUE, dividePrice != 0);
    states.emplace_back(IDC_DIVIDE_BY_VALUE, divideByPrice != 0);
    states.emplace_back(IDC_FILTER_LIST, useDataFilter != 0);
    states.emplace_back(IDC_SCHEDULE_FROM, scheduleEnabled != 0);
    states.emplace_back(IDC_SCHEDULE_TO, scheduleEnabled != 0);
    for (int day = 0; day < 7; ++day) {
        states.emplace_back(IDC_SCHEDULE_SUNDAY + day, scheduleEnabled != 0);
    }
    return states;
}

bool CMultiplyDataValues::IsSwitch(int id)
{
    for (const int known : {IDC_CALC_PRICE, IDC_CALC_VOLUME, IDC_MULTIPLY_PRICE, IDC_DIVIDE_PRICE, IDC_DIVIDE_BY_PRICE,
                            IDC_USE_FILTER, IDC_SCHEDULE_ENABLED}) {
        if (id == known) {
            return true;
        }
    }
    return false;
}

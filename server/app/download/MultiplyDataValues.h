#pragma once

#include "framework/afx/OleDateTime.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class CSymbolConfig;

// What the group operation's "Data" dialog (200) shows and keeps, without its window. It has
// the controls of the symbol sheet's data page, but it opens on the settings to copy, not on a
// symbol: the replacing and omit switches start cleared with the first choice of each group,
// whatever the symbols hold; the schedule, the filter switch and the price factors come from
// the configuration it is given.
class CMultiplyDataValues {
public:
    static CMultiplyDataValues FromConfig(const CSymbolConfig& config);
    // OK: the values into `config`; the library's path only when one was chosen, so symbols
    // keep theirs when the list was left alone.
    void ToConfig(CSymbolConfig& config, const std::string& chosenLibrary) const;
    // Each check box enables the controls it switches: (control id, enabled) for all of them.
    std::vector<std::pair<int, bool>> Enabling() const;
    // Whether the control is one of the check boxes that switch others.
    static bool IsSwitch(int id);

    int calcTradePrice = 0;
    int tradePriceSource = 0;
    int calcTradeVolume = 0;
    int tradeVolumeSource = 0;
    int multiplyPrice = 0;
    double multiplyValue = 1.0;
    int dividePrice = 0;
    double divideValue = 1.0;
    int divideByPrice = 0;
    double divideByValue = 1.0;
    int omitZeroVolumeTrade = 0;
    int omitZeroSizeAsk = 0;
    int omitZeroSizeBid = 0;
    int useDataFilter = 0;
    int scheduleEnabled = 0;
    COleDateTime fromTime;
    COleDateTime toTime;
    std::array<int, 7> weekdays{};  // Sunday first
};

#pragma once

#include "framework/afx/OleDateTime.h"

#include <array>
#include <utility>
#include <vector>

class CSymbolConfig;

// What the group operation's "Connection" dialog (201) shows and keeps, without its window:
// the "No data" reconnect rule, with the controls and enabling of the symbol sheet's
// connection page.
class CMultiplyConnectionValues {
public:
    static CMultiplyConnectionValues FromConfig(const CSymbolConfig& config);
    void ToConfig(CSymbolConfig& config) const;
    // "When "No data"" enables everything else: (control id, enabled) for all of it.
    std::vector<std::pair<int, bool>> Enabling() const;

    int enabled = 0;
    unsigned minutes = 60;
    COleDateTime fromTime;
    COleDateTime toTime;
    std::array<int, 7> weekdays{};  // Sunday first
    int action = 0;
};

#pragma once

#include <string>

class COptionValues;

// The controls of the options sheet's "Common" page as the page exchanges them, and the
// options they stand for.
struct SCommonPageValues {
    // Longest text an option string may hold: the option set reads strings into a 200-byte
    // buffer and takes a longer one for missing, so it would be lost at the next start.
    static constexpr int kMaxOptionText = 199;

    int reconnectAction = 0;  // radio group: 0 Reconnect, 1 Notify; -1 when none is checked
    int autoLoad = 0;
    std::string defaultCfg;
    int autoConnect = 0;
    int sortDirection = 0;  // radio group: 0 vendor's symbol, 1 TS/MS symbol; -1 none checked
    int debug = 0;

    static SCommonPageValues FromOptions(const COptionValues& options);
    // A radio group with no button checked (a stored value outside the group) keeps the
    // stored value rather than writing -1.
    void ToOptions(COptionValues& options) const;

    // "Browse..." and "Start data collection at startup" follow "Load symbol set at startup:".
    static bool IsAutoLoadPartEnabled(int autoLoad) { return autoLoad != 0; }
};

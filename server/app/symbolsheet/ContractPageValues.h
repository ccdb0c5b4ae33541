#pragma once

#include <string>

// What the contract page shows and edits, as its controls hold it. The two flags are ints
// because check boxes exchange ints. The strike is kept as the configuration's double, so a
// strike such as 1.1 reaches the contract exactly as typed.
struct SContractPageValues {
    std::string currency;
    std::string exchange;
    std::string right;
    std::string tsSymbol;
    std::string typeText;  // "Type:", the security type sent to TWS
    std::string ibSymbol;
    double strike = 0.0;
    std::string expiry;
    int dontWaitForVolume = 0;
    int active = 1;
    std::string multiplier;
    std::string localSymbol;
};

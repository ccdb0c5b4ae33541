#pragma once

#include <string>

// A contract as TWS names it in requests and answers. Only the fields our programs fill, or
// that TWS sends back in contract details, are held; everything starts empty or zero. Combo
// legs are not supported: a "BAG" contract is sent with no legs.
struct Contract {
    long conId = 0;
    std::string symbol;
    std::string secType;
    std::string expiry;  // last trade date or contract month
    double strike = 0.0;
    std::string right;
    std::string multiplier;
    std::string exchange;
    std::string primaryExchange;
    std::string currency;
    std::string localSymbol;
    std::string tradingClass;
    bool includeExpired = false;
    std::string secIdType;
    std::string secId;
    std::string comboLegsDescrip;
};

#pragma once

#include <string>

// The broker's contract description as the feed subscribes it. Only the fields this system
// fills or copies into requests are held; everything starts empty or zero.
struct Contract {
    long conId = 0;
    std::string symbol;
    std::string secType;
    std::string expiry;
    double strike = 0.0;
    std::string right;
    std::string multiplier;
    std::string exchange;
    std::string primaryExchange;
    std::string currency;
    std::string localSymbol;
    bool includeExpired = false;
    std::string secIdType;
    std::string secId;
};

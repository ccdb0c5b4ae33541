#pragma once

#include <string>

// A contract as the simulator reads it from a request.
struct SimContract {
    long long conId = 0;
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
    std::string tradingClass;
    bool includeExpired = false;
};

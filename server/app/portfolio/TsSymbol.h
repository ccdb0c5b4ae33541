#pragma once

#include <string>

// One instrument of the trading platform's symbol list, as a query row gives it.
struct TsSymbol {
    std::string symbol;
    int category = 0;
    // The name of the category in the symbol-category table; empty when the table lacks it.
    std::string categoryName;
    std::string exchange;
};

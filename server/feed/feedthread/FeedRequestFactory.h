#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"

#include <cstdint>

class CSymbolConfig;

// Builds the command-channel message that asks the feed thread to advise or unadvise one
// configured symbol.
class CFeedRequestFactory {
public:
    // A real-time message for the symbol: vendor symbol, the exchange as second symbol text,
    // the contract, and the don't-wait-for-volume switch as configuration word. An advise
    // names the contract's exchange as primary exchange, an unadvise its primary exchange.
    static CRuvFeedMessage FromSymbol(const CSymbolConfig& symbol, std::uint32_t action);
};

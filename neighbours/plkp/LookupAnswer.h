#pragma once

#include "lookup/records/TIbContract.h"
#include "server/app/symbolsheet/LookupContract.h"

#include <string>
#include <vector>

// What the lookup library makes of TWS's answers: the security types it asks for, the order
// the contracts are offered in, the picker's row texts and the record handed to the caller.
class CLookupAnswer {
public:
    // At most this many contracts are offered; TWS can list thousands of options.
    static constexpr std::size_t kMaxContracts = 20000;

    // Every type the symbol sheet knows, futures first.
    static const std::vector<std::string>& SecurityTypes();

    // Adds a contract unless the list is full.
    static void Add(std::vector<TIbContract>& contracts, const TIbContract& contract);

    // Types in the order SecurityTypes() lists them, then expiry, strike and right; a contract
    // listed twice (from the cache and from TWS, or TWS repeating itself) is kept once.
    static void Order(std::vector<TIbContract>& contracts);

    // The picker's columns: symbol, type, expiry, strike, right, exchange, currency, local symbol.
    static std::vector<std::string> RowTexts(const TIbContract& contract);

    // The record for the caller's callback; its texts point into `contract`, which must outlive
    // the call.
    static SLookupContract ToRecord(const TIbContract& contract);
};

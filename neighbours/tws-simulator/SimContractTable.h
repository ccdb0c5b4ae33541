#pragma once

#include "neighbours/tws-simulator/SimMessageWriter.h"

#include <vector>

// Contracts the simulator knows as a TWS does: a contract-details request for one of their
// symbols is answered with the listed contracts that match it, or with "no security definition"
// when none does, so a lookup sees real futures with their months instead of one contract
// made from the request. A search (symbol and type alone) for a symbol not listed gets "no
// security definition" too, as the broker answers a symbol it does not know; a request that
// names its contract further keeps the default answer.
class CSimContractTable {
public:
    // True when the request gives nothing but its symbol and type: a lookup's search.
    static bool IsSearch(const SimContract& request);
    // True when the table lists the request's symbol; `matches` then holds the contracts whose
    // type equals the request's and whose expiry, exchange and currency agree with what the
    // request gives (an expiry given as a month matches every day of it).
    static bool Find(const SimContract& request, std::vector<SimDetails>& matches);
};

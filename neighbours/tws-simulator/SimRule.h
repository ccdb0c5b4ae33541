#pragma once

#include "neighbours/tws-simulator/SimAction.h"

#include <string>
#include <vector>

// "on <trigger> [symbol] [once]" and its actions.
struct SimRule {
    std::string trigger;  // connect, mktdata, contract, history
    std::string symbol;   // empty: any
    bool once = false;    // fires for the first match of the simulator's run only
    std::vector<SimAction> actions;
    int line = 0;
};

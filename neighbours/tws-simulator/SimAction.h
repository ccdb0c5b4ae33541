#pragma once

#include <string>
#include <vector>

// One step of a script rule, checked when the script is read.
struct SimAction {
    std::string verb;               // wait, tick, error, walk, details, details-end, bar, history, default, drop
    std::vector<std::string> args;  // the words after the verb (and after a #id target)
    bool hasTarget = false;         // "#id" given: the tick or error goes to that id
    int target = 0;
    int line = 0;
};

#pragma once

#include "neighbours/tws-simulator/SimRule.h"

#include <string>
#include <vector>

// The simulator's script (the format is described in README.md): settings, and rules that
// answer a connection or a request with a timed sequence of actions. Everything is checked
// when the script is read, so running it cannot fail.
class CSimScript {
public:
    static constexpr int kAllConnections = -1;

    int refuse = 0;                // connections refused at the start of the run; kAllConnections: all
    int nextValidIdDelayMs = 0;    // delay of NEXT_VALID_ID after START_API
    int tickIntervalMs = 250;      // pace of the random walk of each subscription
    bool stampedTrades = false;    // every walk step is one stamped trade (CSimStamp)
    std::vector<SimRule> rules;

    // False with "line N: what" in error.
    static bool Parse(const std::string& text, CSimScript& script, std::string& error);
    static bool Load(const std::string& path, CSimScript& script, std::string& error);

    // The TWS tick kind of a name (bid, asksize, ...) or a number; false when neither.
    static bool TickKind(const std::string& word, int& kind, bool& isPrice);
    // Splits a line into words; double quotes group words, \" and \\ stand for " and \.
    static bool SplitWords(const std::string& line, std::vector<std::string>& words);
    // "key=value" words of a details action.
    static bool IsDetailsKey(const std::string& key);

private:
    bool ParseLine(const std::vector<std::string>& words, int line, std::string& error);
    bool ParseSetting(const std::vector<std::string>& words, std::string& error);
    bool ParseRule(const std::vector<std::string>& words, int line, std::string& error);
    bool CheckAction(const SimRule& rule, const SimAction& action, std::string& error) const;
};

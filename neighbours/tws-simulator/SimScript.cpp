#include "neighbours/tws-simulator/SimScript.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool IsInt(const std::string& word, long long low, long long high)
{
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    const long long value = std::strtoll(word.c_str(), &end, 10);
    return *end == '\0' && value >= low && value <= high;
}

bool IsNumber(const std::string& word)
{
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return *end == '\0';
}

constexpr long long kMaxMs = 24LL * 3600 * 1000;
constexpr long long kMaxId = 2147483647;

struct NamedKind {
    const char* name;
    int kind;
    bool isPrice;
};

const NamedKind kKinds[] = {
    {"bidsize", 0, false}, {"bid", 1, true},   {"ask", 2, true},     {"asksize", 3, false},
    {"last", 4, true},     {"lastsize", 5, false}, {"high", 6, true}, {"low", 7, true},
    {"volume", 8, false},  {"close", 9, true},  {"open", 14, true},
};

// Numbered kinds that carry a price; every other number is a size.
bool IsPriceKind(int kind)
{
    switch (kind) {
    case 1: case 2: case 4: case 6: case 7: case 9: case 14:
    case 66: case 67: case 68: case 72: case 73: case 75: case 76:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool CSimScript::TickKind(const std::string& word, int& kind, bool& isPrice)
{
    for (const NamedKind& named : kKinds) {
        if (word == named.name) {
            kind = named.kind;
            isPrice = named.isPrice;
            return true;
        }
    }
    if (!IsInt(word, 0, 1000)) {
        return false;
    }
    kind = std::atoi(word.c_str());
    isPrice = IsPriceKind(kind);
    return true;
}

bool CSimScript::IsDetailsKey(const std::string& key)
{
    static const char* const keys[] = {"conId",        "symbol",       "secType",     "expiry",     "strike",
                                       "right",        "multiplier",   "exchange",    "primaryExchange",
                                       "currency",     "localSymbol",  "tradingClass", "marketName", "minTick",
                                       "longName",     "timeZoneId",   "tradingHours", "liquidHours", "orderTypes",
                                       "validExchanges"};
    for (const char* known : keys) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

bool CSimScript::SplitWords(const std::string& line, std::vector<std::string>& words)
{
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        // '#' opens a comment, except in a target such as #12 or #-1.
        const bool target = i + 1 < line.size() && (std::isdigit(static_cast<unsigned char>(line[i + 1])) ||
                                                     line[i + 1] == '-');
        if (i >= line.size() || (line[i] == '#' && !target)) {
            break;
        }
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            const char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
            } else if (c == '\\' && quoted && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                word += line[i++];
            } else {
                word += c;
            }
        }
        if (quoted) {
            return false;
        }
        words.push_back(word);
    }
    return true;
}

bool CSimScript::Parse(const std::string& text, CSimScript& script, std::string& error)
{
    CSimScript parsed;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> words;
        std::string problem;
        if (!SplitWords(line, words)) {
            problem = "unterminated quote";
        } else if (!words.empty() && !parsed.ParseLine(words, number, problem)) {
            // problem set
        }
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    script = parsed;
    return true;
}

bool CSimScript::Load(const std::string& path, CSimScript& script, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), script, error);
}

bool CSimScript::ParseLine(const std::vector<std::string>& words, int line, std::string& error)
{
    const std::string& first = words.front();
    if (first == "stamped-trades" && words.size() == 1) {
        stampedTrades = true;
        return true;
    }
    if (first == "refuse" || first == "next-valid-id-delay" || first == "tick-interval") {
        return ParseSetting(words, error);
    }
    if (first == "on") {
        return ParseRule(words, line, error);
    }
    if (rules.empty()) {
        error = "\"" + first + "\" outside a rule";
        return false;
    }
    SimAction action;
    action.line = line;
    action.verb = first;
    std::size_t next = 1;
    if (next < words.size() && words[next].size() > 1 && words[next][0] == '#') {
        if (!IsInt(words[next].substr(1), -1, kMaxId)) {
            error = "bad target " + words[next];
            return false;
        }
        action.hasTarget = true;
        action.target = std::atoi(words[next].c_str() + 1);
        ++next;
    }
    action.args.assign(words.begin() + static_cast<std::ptrdiff_t>(next), words.end());
    if (!CheckAction(rules.back(), action, error)) {
        return false;
    }
    rules.back().actions.push_back(action);
    return true;
}

bool CSimScript::ParseSetting(const std::vector<std::string>& words, std::string& error)
{
    const std::string& name = words.front();
    if (name == "refuse" && words.size() == 1) {
        refuse = kAllConnections;
        return true;
    }
    if (words.size() != 2 || !IsInt(words[1], 0, name == "refuse" ? kMaxId : kMaxMs)) {
        error = name + " takes one number";
        return false;
    }
    const int value = std::atoi(words[1].c_str());
    (name == "refuse" ? refuse : name == "tick-interval" ? tickIntervalMs : nextValidIdDelayMs) = value;
    return true;
}

bool CSimScript::ParseRule(const std::vector<std::string>& words, int line, std::string& error)
{
    SimRule rule;
    rule.line = line;
    if (words.size() < 2) {
        error = "on what?";
        return false;
    }
    rule.trigger = words[1];
    if (rule.trigger != "connect" && rule.trigger != "mktdata" && rule.trigger != "contract" &&
        rule.trigger != "history") {
        error = "unknown trigger " + rule.trigger;
        return false;
    }
    std::size_t next = 2;
    if (next < words.size() && words[next] != "once") {
        if (rule.trigger == "connect") {
            error = "on connect takes no symbol";
            return false;
        }
        rule.symbol = words[next++];
    }
    if (next < words.size() && words[next] == "once") {
        rule.once = true;
        ++next;
    }
    if (next != words.size()) {
        error = "unexpected " + words[next];
        return false;
    }
    rules.push_back(rule);
    return true;
}

bool CSimScript::CheckAction(const SimRule& rule, const SimAction& action, std::string& error) const
{
    const std::string& verb = action.verb;
    const std::vector<std::string>& args = action.args;
    const bool request = rule.trigger != "connect";
    if (action.hasTarget && verb != "tick" && verb != "error") {
        error = verb + " takes no #id";
    } else if (verb == "wait") {
        if (args.size() != 1 || !IsInt(args[0], 0, kMaxMs)) error = "wait takes milliseconds";
    } else if (verb == "tick") {
        int kind = 0;
        bool isPrice = false;
        if (!request && !action.hasTarget) {
            error = "tick in on connect needs a #id";
        } else if (args.empty() || !TickKind(args[0], kind, isPrice)) {
            error = "tick needs a kind (bid, ask, last, high, low, close, open, bidsize, asksize, lastsize, volume)";
        } else if (isPrice && (args.size() < 2 || args.size() > 3 || !IsNumber(args[1]) ||
                               (args.size() == 3 && !IsInt(args[2], -1, 1LL << 53)))) {
            error = "tick " + args[0] + " takes a price and an optional size";
        } else if (!isPrice && (args.size() != 2 || !IsInt(args[1], -1, 1LL << 53))) {
            error = "tick " + args[0] + " takes a size";
        }
    } else if (verb == "error") {
        if (args.empty() || !IsInt(args[0], -100000, 100000)) error = "error takes a code and a text";
    } else if (verb == "walk") {
        if (rule.trigger != "mktdata" || !args.empty()) error = "walk belongs to on mktdata and takes nothing";
    } else if (verb == "details") {
        if (rule.trigger != "contract") error = "details belongs to on contract";
        for (const std::string& arg : args) {
            const std::size_t equals = arg.find('=');
            if (error.empty() && (equals == std::string::npos || !IsDetailsKey(arg.substr(0, equals)))) {
                error = "details takes key=value words; not " + arg;
            }
        }
    } else if (verb == "details-end") {
        if (rule.trigger != "contract" || !args.empty()) error = "details-end belongs to on contract";
    } else if (verb == "bar") {
        bool numbers = args.size() >= 6 && args.size() <= 8;
        for (std::size_t i = 1; numbers && i < args.size(); ++i) {
            numbers = IsNumber(args[i]);
        }
        if (rule.trigger != "history" || !numbers) error = "bar takes date open high low close volume [wap [count]]";
    } else if (verb == "history") {
        if (rule.trigger != "history" || (args.size() != 0 && args.size() != 2)) {
            error = "history belongs to on history and takes nothing or start and end";
        }
    } else if (verb == "default") {
        if (!request || !args.empty()) error = "default belongs to a request rule";
    } else if (verb == "drop") {
        if (!args.empty()) error = "drop takes nothing";
    } else {
        error = "unknown action " + verb;
    }
    return error.empty();
}

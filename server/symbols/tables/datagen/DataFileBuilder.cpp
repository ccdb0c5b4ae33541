#include "server/symbols/tables/datagen/DataFileBuilder.h"

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace {

constexpr std::int64_t kU32Max = 0xFFFFFFFFll;
// Written for a security type that no platform category maps to.
constexpr std::uint32_t kNoPlatformCategory = 0xFFFFFFFFu;

struct NamedValue {
    const char* name;
    int value;
};

// Week of the month of a daylight change; -1 is the last one.
const NamedValue kWeeks[] = {{"first", 1}, {"second", 2}, {"third", 3}, {"fourth", 4}, {"last", -1}};
const NamedValue kWeekdays[] = {{"Sunday", 1},   {"Monday", 2}, {"Tuesday", 3}, {"Wednesday", 4},
                                {"Thursday", 5}, {"Friday", 6}, {"Saturday", 7}};
const NamedValue kMonths[] = {{"January", 1}, {"February", 2}, {"March", 3},     {"April", 4},
                              {"May", 5},     {"June", 6},     {"July", 7},      {"August", 8},
                              {"September", 9}, {"October", 10}, {"November", 11}, {"December", 12}};

// Broker tick kinds, TWS numbering.
const NamedValue kTickKinds[] = {{"Bid size", 0},    {"Bid", 1},  {"Ask", 2},
                                 {"Ask size", 3},    {"Trade price", 4},  {"Trade volume", 5},
                                 {"High", 6},        {"Low", 7},  {"Trade session volume", 8},
                                 {"Prev. Day Close", 9}, {"Open", 14}};
// Quote-record fields as their mask bits.
const NamedValue kQuoteFields[] = {{"Ask size", 2},      {"Bid size", 4},  {"Cum. volume", 16},
                                   {"Trade volume", 32}, {"Net change", 128}, {"Previous day close", 256},
                                   {"Open", 1024},       {"Low", 2048},    {"High", 4096},
                                   {"Ask", 8192},        {"Bid", 16384},   {"Trade price", 32768}};

// Where a daylight rule keeps its values (documented in data/README.md).
constexpr int kFlagObserved = 0;
constexpr int kValueShift = 0;
constexpr int kValueHour = 3;
constexpr int kValueEndFirst = 4;
constexpr int kValueStartFirst = 7;

template <std::size_t N>
bool Lookup(const NamedValue (&table)[N], const std::string& name, int& value)
{
    for (const NamedValue& entry : table) {
        if (name == entry.name) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

template <std::size_t N>
int LookupOrFail(const NamedValue (&table)[N], const CTextTable& text, const CTextTable::Row& row,
                 const std::string& column, const std::string& name)
{
    int value = 0;
    if (!Lookup(table, name, value)) {
        text.Fail(row, column + ": \"" + name + "\" is not a known name (see README.md)");
    }
    return value;
}

// Reads "HH:MM" into minutes; false when the text has another shape.
bool ReadClock(const std::string& text, int maxHour, int& minutes)
{
    int hour = 0;
    int minute = 0;
    char colon = 0;
    char extra = 0;
    if (text.size() != 5 || std::sscanf(text.c_str(), "%2d%c%2d%c", &hour, &colon, &minute, &extra) != 3 ||
        colon != ':' || hour < 0 || hour > maxHour || minute < 0 || minute > 59) {
        return false;
    }
    minutes = hour * 60 + minute;
    return true;
}

}  // namespace

const std::vector<std::string> CDataFileBuilder::kDaylightColumns = {"rule", "daylight", "shift", "start",
                                                                     "end",  "hour",     "since"};
const std::vector<std::string> CDataFileBuilder::kExchangeColumns = {
    "id", "name", "exchange", "rule", "utc offset", "open", "close", "kind"};
const std::vector<std::string> CDataFileBuilder::kVendorCategoryColumns = {"code", "name", "platform category",
                                                                           "letter"};
const std::vector<std::string> CDataFileBuilder::kSymbolCategoryColumns = {"id", "name"};
const std::vector<std::string> CDataFileBuilder::kTemplateColumns = {"template", "tick kind", "quote field"};

std::vector<CExchange> CDataFileBuilder::BuildExchanges(const CTextTable& exchanges, const CTextTable& rules)
{
    std::map<std::string, CExchangeDaylightSavings> rulesByName;
    for (const CTextTable::Row& row : rules.GetRows()) {
        CExchangeDaylightSavings rule = BuildRule(rules, row);
        if (!rulesByName.emplace(rule.name, rule).second) {
            rules.Fail(row, "rule \"" + rule.name + "\" is listed twice");
        }
    }

    std::vector<CExchange> result;
    std::set<std::string> names;
    std::set<std::uint32_t> ids;
    for (const CTextTable::Row& row : exchanges.GetRows()) {
        CExchange exchange;
        exchange.id = static_cast<std::uint32_t>(exchanges.Integer(row, "id", 0, kU32Max));
        exchange.name = ReadName(exchanges, row, "name");
        exchange.symbolExchange = ReadName(exchanges, row, "exchange");
        const auto rule = rulesByName.find(exchanges.Text(row, "rule"));
        if (rule == rulesByName.end()) {
            exchanges.Fail(row, "rule \"" + exchanges.Text(row, "rule") + "\" is not in the daylight rules");
        }
        exchange.daylightSavings = rule->second;
        exchange.daylightSavings.date = rule->second.date;
        exchange.span.m_span = ReadUtcOffsetDays(exchanges, row, "utc offset");
        exchange.time1 = ReadTimeOfDay(exchanges, row, "open");
        exchange.time2 = ReadTimeOfDay(exchanges, row, "close");
        exchange.flag = static_cast<std::uint32_t>(exchanges.Integer(row, "kind", 0, 2));
        if (!names.insert(exchange.name).second || !ids.insert(exchange.id).second) {
            exchanges.Fail(row, "the name or the id is listed twice");
        }
        result.push_back(exchange);
    }
    return result;
}

std::vector<CVendorCategory> CDataFileBuilder::BuildVendorCategories(const CTextTable& table)
{
    std::vector<CVendorCategory> result;
    std::set<std::string> names;
    std::set<std::uint32_t> codes;
    for (const CTextTable::Row& row : table.GetRows()) {
        CVendorCategory category;
        category.code = static_cast<std::uint32_t>(table.Integer(row, "code", 0, kU32Max));
        category.name = ReadName(table, row, "name");
        category.platformCategory = table.Text(row, "platform category") == "-"
                                        ? kNoPlatformCategory
                                        : static_cast<std::uint32_t>(table.Integer(row, "platform category", 0, kU32Max));
        const std::string& letter = table.Text(row, "letter");
        if (letter.size() != 1) {
            table.Fail(row, "letter \"" + letter + "\" is not one character");
        }
        category.letter = static_cast<std::uint8_t>(letter[0]);
        if (!names.insert(category.name).second || !codes.insert(category.code).second) {
            table.Fail(row, "the name or the code is listed twice");
        }
        result.push_back(category);
    }
    return result;
}

std::vector<CSymbolCategory> CDataFileBuilder::BuildSymbolCategories(const CTextTable& table)
{
    std::vector<CSymbolCategory> result;
    std::set<std::uint32_t> ids;
    for (const CTextTable::Row& row : table.GetRows()) {
        CSymbolCategory category;
        category.id = static_cast<std::uint32_t>(table.Integer(row, "id", 0, kU32Max));
        category.name = ReadName(table, row, "name");
        if (!ids.insert(category.id).second) {
            table.Fail(row, "id " + std::to_string(category.id) + " is listed twice");
        }
        result.push_back(category);
    }
    return result;
}

std::vector<CCollectionTemplate> CDataFileBuilder::BuildTemplates(const CTextTable& table)
{
    std::vector<CCollectionTemplate> result;
    for (const CTextTable::Row& row : table.GetRows()) {
        const std::string& name = ReadName(table, row, "template");
        const std::uint32_t tick = LookupOrFail(kTickKinds, table, row, "tick kind", table.Text(row, "tick kind"));
        const std::uint32_t field =
            LookupOrFail(kQuoteFields, table, row, "quote field", table.Text(row, "quote field"));
        auto found = result.begin();
        while (found != result.end() && found->name != name) {
            ++found;
        }
        if (found == result.end()) {
            result.emplace_back();
            result.back().name = name;
            found = result.end() - 1;
        }
        if (!found->links.emplace(tick, CCollectionTemplate::vendorLink{field, tick}).second) {
            table.Fail(row, "template \"" + name + "\" links tick kind \"" + table.Text(row, "tick kind") + "\" twice");
        }
    }
    return result;
}

CExchangeDaylightSavings CDataFileBuilder::BuildRule(const CTextTable& table, const CTextTable::Row& row)
{
    CExchangeDaylightSavings rule;
    rule.name = ReadName(table, row, "rule");
    const std::string& daylight = table.Text(row, "daylight");
    if (daylight != "yes" && daylight != "no") {
        table.Fail(row, "daylight \"" + daylight + "\" is neither yes nor no");
    }
    rule.ruleFlags[kFlagObserved] = daylight == "yes" ? 1 : 0;
    rule.ruleValues[kValueShift] = static_cast<std::int32_t>(table.Integer(row, "shift", 0, 180));
    rule.ruleValues[kValueHour] = static_cast<std::int32_t>(table.Integer(row, "hour", 0, 23));
    ReadTransition(table, row, "start", rule, kValueStartFirst);
    ReadTransition(table, row, "end", rule, kValueEndFirst);
    rule.date = ReadDate(table, row, "since");
    return rule;
}

void CDataFileBuilder::ReadTransition(const CTextTable& table, const CTextTable::Row& row, const std::string& column,
                                      CExchangeDaylightSavings& rule, int firstValue)
{
    const std::string& text = table.Text(row, column);
    if (text == "-") {
        return;
    }
    std::istringstream words(text);
    std::string week;
    std::string weekday;
    std::string month;
    std::string extra;
    if (!(words >> week >> weekday >> month) || (words >> extra)) {
        table.Fail(row, column + " \"" + text + "\" is not \"<week> <weekday> <month>\"");
    }
    rule.ruleValues[firstValue] = LookupOrFail(kWeeks, table, row, column, week);
    rule.ruleValues[firstValue + 1] = LookupOrFail(kMonths, table, row, column, month);
    rule.ruleValues[firstValue + 2] = LookupOrFail(kWeekdays, table, row, column, weekday);
}

COleDateTime CDataFileBuilder::ReadTimeOfDay(const CTextTable& table, const CTextTable::Row& row,
                                             const std::string& column)
{
    int minutes = 0;
    if (!ReadClock(table.Text(row, column), 23, minutes)) {
        table.Fail(row, column + " \"" + table.Text(row, column) + "\" is not a time HH:MM");
    }
    return COleDateTime(minutes / 1440.0);
}

double CDataFileBuilder::ReadUtcOffsetDays(const CTextTable& table, const CTextTable::Row& row,
                                           const std::string& column)
{
    const std::string& text = table.Text(row, column);
    int minutes = 0;
    if (text.empty() || (text[0] != '+' && text[0] != '-') || !ReadClock(text.substr(1), 14, minutes)) {
        table.Fail(row, column + " \"" + text + "\" is not an offset +HH:MM or -HH:MM");
    }
    return (text[0] == '-' ? -minutes : minutes) / 1440.0;
}

COleDateTime CDataFileBuilder::ReadDate(const CTextTable& table, const CTextTable::Row& row,
                                        const std::string& column)
{
    const std::string& text = table.Text(row, column);
    if (text == "-") {
        return COleDateTime();
    }
    int year = 0;
    int month = 0;
    int day = 0;
    char extra = 0;
    COleDateTime date;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &extra) != 3 ||
        date.SetDate(year, month, day) != 0) {
        table.Fail(row, column + " \"" + text + "\" is not a date YYYY-MM-DD");
    }
    return date;
}

const std::string& CDataFileBuilder::ReadName(const CTextTable& table, const CTextTable::Row& row,
                                              const std::string& column)
{
    const std::string& text = table.Text(row, column);
    if (text.empty()) {
        table.Fail(row, column + " is empty");
    }
    return text;
}

#include "plugin/exchange/ExchangeTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct NameCase {
    const char* name;
    int code;
};

TEST(ExchangeTableTest, NamesGiveTheirCodes)
{
    const NameCase cases[] = {
        {"AMEX", 0},        {"amex", 0},      {"FOREX", 109},   {"forex", 109}, {"CFOREX", 109},
        {"EBSSTK", -1},     {"EBSSTK ", 111}, {"ebsbw", 112},   {"NYSE", 18},   {"DTN_STATS", 193},
        {"INT3B", 77},      {"INT3p", 78},    {"", -1},         {"NYSE ", -1},  {"XETRA", 177},
        {"GLOBEX", -1},     {"EUNX", 191},    {"TKSE", 192},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(ExchangeTable::ExchangeCodeFromName(c.name), c.code) << '"' << c.name << '"';
    EXPECT_EQ(ExchangeTable::ExchangeCodeFromName(nullptr), -1);
}

TEST(ExchangeTableTest, EveryNameButForexFindsItsOwnIndex)
{
    std::set<std::string> seen;
    for (int code = 0; code < ExchangeTable::Count - 1; ++code) {
        const char* name = ExchangeTable::NameOf(code);
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
        EXPECT_EQ(ExchangeTable::ExchangeCodeFromName(name), code) << name;
    }
    EXPECT_STREQ(ExchangeTable::NameOf(194), "FOREX");
    EXPECT_EQ(ExchangeTable::NameOf(195), nullptr);
    EXPECT_EQ(ExchangeTable::NameOf(-1), nullptr);
}

}  // namespace

#include "server/symbols/config/SymbolConfigArray.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

// Growing or shifting the array must not run the record's copy rules, which drop the version
// and the spare word.
static_assert(std::is_nothrow_move_constructible_v<CSymbolConfig>);

CSymbolConfig MakeSymbol(const std::string& vendorSymbol, std::uint32_t action)
{
    CSymbolConfig c;
    c.tsSymbol = vendorSymbol + "_TS";
    c.vendorSymbol = vendorSymbol;
    c.reconnect.action = action;
    return c;
}

CSymbolConfigArray MakeArray(const std::vector<std::uint32_t>& actions)
{
    CSymbolConfigArray array;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        array.Add(MakeSymbol("S" + std::to_string(i), actions[i]));
    }
    return array;
}

TEST(SymbolConfigArray, FindReconnectAll)
{
    struct Case {
        std::vector<std::uint32_t> actions;
        bool expected;
    };
    const Case cases[] = {
        {{}, false},
        {{0, 2, 0}, false},
        {{0, 1}, true},
        {{1}, true},
        {{2, 2, 1, 0}, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(MakeArray(test.actions).FindReconnectAll(), test.expected) << ::testing::PrintToString(test.actions);
    }
}

TEST(SymbolConfigArray, GetNotifyNamesAppendsInArrayOrderWithoutSeparator)
{
    const CSymbolConfigArray array = MakeArray({2, 0, 1, 2});
    std::string names = "before:";
    EXPECT_TRUE(array.GetNotifyNames(names));
    EXPECT_EQ(names, "before:S0S3");
}

TEST(SymbolConfigArray, GetNotifyNamesWithoutNotifyRuleLeavesTheTextAlone)
{
    for (const std::vector<std::uint32_t>& actions : {std::vector<std::uint32_t>{}, {0, 1, 0}}) {
        std::string names = "unchanged";
        EXPECT_FALSE(MakeArray(actions).GetNotifyNames(names));
        EXPECT_EQ(names, "unchanged");
    }
}

TEST(SymbolConfigArray, AddedSymbolKeepsTheCurrentVersion)
{
    CSymbolConfigArray array;
    CSymbolConfig symbol = MakeSymbol("ES", 0);
    symbol.version = "other";
    symbol.spareWord = 9;
    EXPECT_EQ(array.Add(symbol), 0);
    EXPECT_EQ(array.Add(array[0]), 1);  // adding one of its own elements is safe
    for (const CSymbolConfig& added : array) {
        EXPECT_EQ(added.version, "3.0.0.10");
        EXPECT_EQ(added.spareWord, 0u);
        EXPECT_EQ(added.vendorSymbol, "ES");
    }
}

TEST(SymbolConfigArray, GrowingAndRemovingKeepEveryStoredField)
{
    CSymbolConfigArray array;
    for (int i = 0; i < 50; ++i) {
        array.Add(MakeSymbol("S" + std::to_string(i), 0));
        array.back().spareWord = static_cast<std::uint32_t>(i);
        array.back().version = "v" + std::to_string(i);
    }
    array.erase(array.begin());
    ASSERT_EQ(array.size(), 49u);
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(array[i].vendorSymbol, "S" + std::to_string(i + 1));
        EXPECT_EQ(array[i].spareWord, static_cast<std::uint32_t>(i + 1));
        EXPECT_EQ(array[i].version, "v" + std::to_string(i + 1));
    }
}

}  // namespace

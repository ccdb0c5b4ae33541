#include "lookup/socket/TIbSymbolCache.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(TIbSymbolCache, OnlySafePairsNameAFile)
{
    const struct {
        const char* symbol;
        const char* secType;
        bool named;
    } cases[] = {
        {"AAPL", "STK", true},     {"BRK.B", "STK", true},   {"EUR", "CASH", true},   {"ES", "FUT", true},
        {"..", "STK", false},      {"../x", "STK", false},   {"a/b", "STK", false},   {"a\\b", "STK", false},
        {"C:x", "STK", false},     {"AAPL", "", false},      {"", "STK", false},      {"AAPL", "ST*", false},
        {"CON", "STK", false},     {"con", "STK", false},    {"NUL.X", "STK", false}, {"LPT1", "OPT", false},
        {"COM9", "FUT", false},    {"COM10", "FUT", true},   {"AAPL.", "STK", false}, {"AAPL", "STK ", false},
        {"A\tB", "STK", false},    {"A|B", "STK", false},    {"A?", "STK", false},    {"CONX", "STK", true},
    };
    const TIbSymbolCache cache("SymbolCache");
    for (const auto& c : cases) {
        EXPECT_EQ(cache.FileName(c.symbol, c.secType).has_value(), c.named) << c.symbol << "." << c.secType;
    }
    EXPECT_FALSE(cache.FileName(std::string(TIbSymbolCache::kMaxNameLength + 1, 'A'), "STK"));
    EXPECT_EQ(cache.FileName("AAPL", "STK")->filename().string(), "AAPL.STK");
    EXPECT_FALSE(cache.Write("../escape", "STK", "x"));
}

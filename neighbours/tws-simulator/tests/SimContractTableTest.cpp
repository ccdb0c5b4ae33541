// The simulator's contract table: which requests its contracts answer, which get "no security
// definition" and which are left to the contract made from the request.
#include "neighbours/tws-simulator/SimContractTable.h"

#include <gtest/gtest.h>

namespace {

SimContract Request(const std::string& symbol, const std::string& secType, const std::string& expiry = "",
                    const std::string& exchange = "", const std::string& currency = "")
{
    SimContract c;
    c.symbol = symbol;
    c.secType = secType;
    c.expiry = expiry;
    c.exchange = exchange;
    c.currency = currency;
    return c;
}

TEST(SimContractTable, ListedSymbolsAreAnsweredWithTheirMatchingContracts)
{
    const struct {
        SimContract request;
        bool listed;
        std::vector<std::string> localSymbols;
    } cases[] = {
        {Request("ES", "FUT"), true, {"ESZ6", "ESH7"}},
        {Request("ES", "FUT", "202612"), true, {"ESZ6"}},
        {Request("ES", "FUT", "20270319", "GLOBEX", "USD"), true, {"ESH7"}},
        {Request("ES", "FUT", "202506"), true, {}},
        {Request("ES", "FUT", "", "ECBOT"), true, {}},
        {Request("ES", "FUT", "", "", "EUR"), true, {}},
        {Request("ES", "STK"), true, {}},
        {Request("es", "FUT"), false, {}},
        {Request("AAPL", "STK"), true, {"AAPL"}},
        {Request("XYZQ", "STK"), false, {}},
    };
    for (const auto& c : cases) {
        std::vector<SimDetails> matches;
        EXPECT_EQ(CSimContractTable::Find(c.request, matches), c.listed) << c.request.symbol;
        std::vector<std::string> localSymbols;
        for (const SimDetails& details : matches) {
            localSymbols.push_back(details.contract.localSymbol);
        }
        EXPECT_EQ(localSymbols, c.localSymbols) << c.request.symbol << " " << c.request.secType << " "
                                                << c.request.expiry << " " << c.request.exchange;
    }
}

TEST(SimContractTable, OnlyARequestOfSymbolAndTypeAloneIsASearch)
{
    const struct {
        SimContract request;
        bool search;
    } cases[] = {
        {Request("XYZQ", "OPT"), true},
        {Request("XYZQ", ""), true},
        {Request("XYZQ", "FUT", "202612"), false},
        {Request("XYZQ", "STK", "", "SMART"), false},
        {Request("XYZQ", "CASH", "", "", "USD"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSimContractTable::IsSearch(c.request), c.search) << c.request.secType << c.request.expiry;
    }
}

}  // namespace

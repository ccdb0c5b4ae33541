#include "server/symbols/tables/BrackenfoldArrayTemplate.h"
#include "server/symbols/config/CollectionTemplate.h"
#include "server/symbols/tables/Exchange.h"
#include "server/symbols/tables/SymbolCategory.h"
#include "server/symbols/tables/VendorCategory.h"
#include "server/symbols/tables/tests/TableTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The data files the build generated for the install folder (ZORV_SHIPPED_DATA_FOLDER), read
// back through the tables exactly as the server reads them.
namespace {

template <class T>
const T* Find(const CBrackenfoldArrayTemplate<T>& table, const std::string& name)
{
    for (int i = 0; i < table.GetCount(); ++i) {
        if (table[i].name == name) {
            return &table[i];
        }
    }
    return nullptr;
}

TEST(ShippedDataFiles, LoadWhole)
{
    MessageLog messages;
    const CBrackenfoldArrayTemplate<CExchange> exchanges(ZORV_SHIPPED_DATA_FOLDER);
    const CBrackenfoldArrayTemplate<CVendorCategory> vendor(ZORV_SHIPPED_DATA_FOLDER);
    const CBrackenfoldArrayTemplate<CSymbolCategory> symbol(ZORV_SHIPPED_DATA_FOLDER);
    const CBrackenfoldArrayTemplate<CCollectionTemplate> templates(ZORV_SHIPPED_DATA_FOLDER);
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    EXPECT_GE(exchanges.GetCount(), 30);
    EXPECT_GE(vendor.GetCount(), 7);
    EXPECT_EQ(symbol.GetCount(), 15);
    EXPECT_GE(templates.GetCount(), 1);
}

TEST(ShippedDataFiles, ExchangesOfTheUsualMarkets)
{
    MessageLog messages;
    const CBrackenfoldArrayTemplate<CExchange> exchanges(ZORV_SHIPPED_DATA_FOLDER);
    struct Expected {
        const char* name;
        std::uint32_t id;
        const char* exchange;
        const char* rule;
    };
    const Expected expected[] = {
        {"SMART", 200, "SMART", "US"},          {"NYSE", 18, "SMART", "US"},
        {"NASDAQ", 15, "SMART", "US"},          {"CME", 5, "GLOBEX", "US"},
        {"FOREX", 194, "IDEALPRO", "US"},       {"SEAQ", 48, "LSE", "EU-Western"},
        {"EUREX", 39, "DTB", "EU-Central"},     {"XETRA", 177, "IBIS", "EU-Central"},
        {"HKSE", 54, "SEHK", "None"},           {"TKSE", 192, "TSEJ", "None"},
        {"AUSSE", 106, "ASX", "AU-Eastern"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const CExchange* found = Find(exchanges, e.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->id, e.id);
        EXPECT_EQ(found->symbolExchange, e.exchange);
        EXPECT_EQ(found->daylightSavings.name, e.rule);
    }
    const CExchange* nyse = Find(exchanges, "NYSE");
    ASSERT_NE(nyse, nullptr);
    EXPECT_EQ(nyse->daylightSavings.ruleFlags[0], 1);
    EXPECT_DOUBLE_EQ(nyse->time1.m_dt, 570.0 / 1440.0);

    std::set<std::uint32_t> ids;
    std::set<std::string> names;
    for (int i = 0; i < exchanges.GetCount(); ++i) {
        EXPECT_TRUE(ids.insert(exchanges[i].id).second) << "id " << exchanges[i].id;
        EXPECT_TRUE(names.insert(exchanges[i].name).second) << exchanges[i].name;
    }
}

TEST(ShippedDataFiles, SecurityTypesWithTheSymbolPagesCodes)
{
    MessageLog messages;
    const CBrackenfoldArrayTemplate<CVendorCategory> vendor(ZORV_SHIPPED_DATA_FOLDER);
    const std::pair<const char*, std::uint32_t> expected[] = {
        {"Future", 0}, {"Future Option", 1}, {"Stock", 2}, {"Option", 3}, {"Index", 4}, {"Cash", 12}, {"Commodity", 14},
    };
    for (const auto& [name, code] : expected) {
        SCOPED_TRACE(name);
        const CVendorCategory* found = Find(vendor, name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->code, code);
    }
    EXPECT_EQ(Find(vendor, "Stock")->platformCategory, 2u);
    EXPECT_EQ(Find(vendor, "Cash")->platformCategory, 12u);
}

TEST(ShippedDataFiles, SymbolCategoriesAndTheStockTemplate)
{
    MessageLog messages;
    const CBrackenfoldArrayTemplate<CSymbolCategory> symbol(ZORV_SHIPPED_DATA_FOLDER);
    const CSymbolCategory* stock = Find(symbol, "Stock");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->id, 2u);

    const CBrackenfoldArrayTemplate<CCollectionTemplate> templates(ZORV_SHIPPED_DATA_FOLDER);
    const CCollectionTemplate* stockTemplate = Find(templates, "Stock");
    ASSERT_NE(stockTemplate, nullptr);
    const std::pair<std::uint32_t, std::uint32_t> links[] = {
        {0, 4},    {1, 16384}, {2, 8192}, {3, 2},  {4, 32768}, {5, 32},
        {6, 4096}, {7, 2048},  {8, 16},   {9, 256}, {14, 1024},
    };
    EXPECT_EQ(stockTemplate->GetLinkCount(), 11);
    for (const auto& [tick, field] : links) {
        std::uint32_t found = 0;
        EXPECT_TRUE(stockTemplate->GetTsField(tick, found)) << "tick kind " << tick;
        EXPECT_EQ(found, field) << "tick kind " << tick;
    }
}

}  // namespace

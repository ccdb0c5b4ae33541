// Imported rows becoming symbols: exchange, security type and template from the tables, rows
// whose vendor symbol is taken left out, and the closing message.
#include "server/app/portfolio/PortfolioImport.h"

#include "server/app/commands/tests/CommandFixture.h"

#include <gtest/gtest.h>

namespace {

class PortfolioImportTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        exchanges.resize(2);
        exchanges[0].name = "NASDAQ";
        exchanges[0].id = 15;
        exchanges[0].symbolExchange = "SMART";
        exchanges[1].name = "CME";
        exchanges[1].id = 5;
        exchanges[1].symbolExchange = "GLOBEX";
        vendorCategories.resize(2);
        vendorCategories[0].name = "Stock";
        vendorCategories[0].code = 2;
        vendorCategories[0].platformCategory = 2;
        vendorCategories[1].name = "Cash";
        vendorCategories[1].code = 12;
        vendorCategories[1].platformCategory = 12;
        CCollectionTemplate forex;
        forex.name = "Forex";
        doc->GetTemplates().Add(forex);
    }
    CPortfolioImport Import() { return CPortfolioImport(*doc, exchanges, vendorCategories); }

    std::vector<CExchange> exchanges;
    std::vector<CVendorCategory> vendorCategories;
};

TEST_F(PortfolioImportTest, TheTablesFillTheSymbolAndTheRestKeepsItsDefaults)
{
    struct Case {
        TsSymbol row;
        const char* exchange;
        std::uint32_t exchangeId;
        const char* securityType;
        std::uint32_t securityCode;
        const char* templateName;
    };
    const CSymbolConfig defaults;
    const Case cases[] = {
        {{"MSFT", 2, "Stock", "NASDAQ"}, "SMART", 15, "Stock", 2, "Stock"},
        {{"EURUSD", 12, "Forex", "CME"}, "GLOBEX", 5, "Cash", 12, "Forex"},
        // No table entry: the defaults stay; the first template stands in for a missing one.
        {{"ES", 0, "Future", "nasdaq"}, "", 0, "", 0, "Stock"},
        {{"ODD", 99, "", "NOWHERE"}, "", 0, "", 0, "Stock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.symbol);
        const CSymbolConfig config = Import().MakeSymbol(c.row);
        EXPECT_EQ(config.tsSymbol, c.row.symbol);
        EXPECT_EQ(config.vendorSymbol, c.row.symbol);
        EXPECT_EQ(config.exchange, c.exchange);
        EXPECT_EQ(config.exchangeId, c.exchangeId);
        EXPECT_EQ(config.securityTypeName, c.securityType);
        EXPECT_EQ(config.securityTypeCode, c.securityCode);
        EXPECT_EQ(config.templateName, c.templateName);
        EXPECT_EQ(config.collectionTemplate.name, c.templateName);
        EXPECT_EQ(config.symbolType, defaults.symbolType);
        EXPECT_EQ(config.symbolKind, defaults.symbolKind);
    }
}

TEST_F(PortfolioImportTest, RowsWhoseSymbolIsTakenAreLeftOutAndTheUserIsToldOnceAtTheEnd)
{
    AddSymbols({"OLD"});  // vendor symbol OLD.V
    CSymbolConfig named = Symbol("IBM", "IBM.OTHER");
    ASSERT_TRUE(doc->AddSymbol(named));
    boxes.clear();
    const std::vector<TsSymbol> rows = {
        {"MSFT", 2, "Stock", "NASDAQ"},
        {"MSFT", 2, "Stock", "NYSE"},   // the same symbol again: its vendor symbol is taken now
        {"OLD.V", 2, "Stock", "NYSE"},  // already some symbol's vendor symbol
        {"IBM", 2, "Stock", "NYSE"},    // the name of a symbol with another vendor symbol
        {"", 2, "Stock", "NYSE"},       // no symbol at all
        {"ES", 0, "Future", "CME"},
    };
    EXPECT_EQ(Import().Import(rows), 2);
    EXPECT_EQ(Names(), "OLD,IBM,MSFT,ES");
    CSymbolConfig msft;
    ASSERT_TRUE(doc->GetSymbol("MSFT", msft));
    EXPECT_EQ(msft.exchangeId, 15u);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Symbol IBM already exists!", CPortfolioImport::kClosingMessage}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_GE(view.updates, 1);
}

TEST_F(PortfolioImportTest, AnEmptyListImportsNothingAndSaysNothing)
{
    EXPECT_EQ(Import().Import({}), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetSymbolCount(), 0);
}

}  // namespace

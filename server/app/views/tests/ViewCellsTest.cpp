// Cell texts and row styles of the three grid views over a real document.
#include "server/app/views/CompQuotesViewCells.h"
#include "server/app/views/GridColumns.h"
#include "server/app/views/QuotesViewCells.h"
#include "server/app/views/TemplatesViewCells.h"
#include "server/app/views/tests/AddComposite.h"
#include "server/symbols/document/tests/DocumentFixture.h"

#include "framework/afx/OleDateTimeSpan.h"

#include <gtest/gtest.h>

namespace {

// Local time two hours behind UTC, whatever the date.
class CTwoHoursBehind : public ILocalTime {
public:
    COleDateTime ToLocal(const COleDateTime& utc) const override { return utc - COleDateTimeSpan(2.0 / 24.0); }
};

class ViewCells : public DocumentFixture {
protected:
    // A collected symbol whose quote the test then fills.
    CTradeDataRecordDword& Collect(const std::string& name)
    {
        int done = 0;
        EXPECT_TRUE(doc->AddSymbol(Symbol(name, name)));
        EXPECT_TRUE(doc->RequestSymbol(Symbol(name, name), done));
        return *doc->GetQuoteByName(name);
    }

    CFormulaSymbol& AddComposite(const std::string& name, const std::string& text)
    {
        return AddCompositeTo(*doc, name, text);
    }

    std::vector<std::string> Row(const CQuotesViewCells& cells, int row, int columns = 6)
    {
        std::vector<std::string> texts;
        for (int column = 0; column < columns; ++column) {
            texts.push_back(cells.GetCellText(column, row));
        }
        return texts;
    }

    CTwoHoursBehind local;
};

using Texts = std::vector<std::string>;

TEST_F(ViewCells, UncollectedSymbolShowsItsNameEmptyCellsAndZero)
{
    ASSERT_TRUE(doc->AddSymbol(Symbol("AAA", "AAA.V")));
    const CQuotesViewCells cells(*doc, local);
    EXPECT_EQ(cells.GetRowCount(), 1);
    EXPECT_EQ(Row(cells, 0), (Texts{"AAA", "", "", "", "", "0"}));
    EXPECT_FALSE(cells.IsRowCollected(0));
    // Past the list and past the columns: the grid's default.
    EXPECT_EQ(cells.GetCellText(0, 1), "");
    EXPECT_EQ(cells.GetCellText(6, 0), "");
    EXPECT_EQ(cells.GetCellText(-1, 0), "");
}

TEST_F(ViewCells, CollectedQuoteShowsPricesOnTheirBasesAndLocalTime)
{
    CTradeDataRecordDword& quote = Collect("IBM");
    quote.m_time = COleDateTime(2024, 3, 5, 16, 0, 7);
    quote.m_tradePrice = 12345;
    quote.m_tradeBase = 100;
    quote.m_bid = 5;
    quote.m_ask = 250;
    quote.m_askBidBase = 1000;
    quote.m_sessionVolume = 900;  // no column in this view
    const CQuotesViewCells cells(*doc, local);
    EXPECT_EQ(Row(cells, 0), (Texts{"IBM", " 05/03/2024 14:00:07 ", "123.45000", "0.00500", "0.25000", "0"}));
    EXPECT_TRUE(cells.IsRowCollected(0));
}

TEST_F(ViewCells, ZeroPriceZeroBaseAndInvalidTimeLeaveCellsEmpty)
{
    CTradeDataRecordDword& quote = Collect("IBM");
    quote.m_time.SetStatus(COleDateTime::invalid);
    quote.m_tradePrice = 12345;
    quote.m_tradeBase = 0;
    quote.m_bid = 0;
    quote.m_askBidBase = 100;
    quote.m_ask = -150;
    const CQuotesViewCells cells(*doc, local);
    EXPECT_EQ(Row(cells, 0), (Texts{"IBM", "", "", "", "-1.50000", "0"}));
}

TEST_F(ViewCells, CompositeStatusIsDeactivatedOrCountOnlyWhileAComponentIsCollected)
{
    ASSERT_TRUE(doc->AddSymbol(Symbol("AAA", "AAA")));
    CFormulaSymbol& sum = AddComposite("SUM", "AAA * 2");
    sum.updateCount = 7;
    sum.quote.m_tradePrice = 5;
    sum.quote.m_tradeBase = 10;
    sum.quote.m_sessionVolume = 42;
    sum.quote.m_time = COleDateTime(2024, 3, 5, 16, 0, 0);
    CFormulaSymbol& off = AddComposite("OFF", "AAA + 1");
    off.formulaActive = 0;
    const CCompQuotesViewCells cells(*doc, local);
    ASSERT_EQ(cells.GetRowCount(), 2);

    std::vector<std::string> row;
    for (int column = 0; column < 7; ++column) {
        row.push_back(cells.GetCellText(column, 0));
    }
    EXPECT_EQ(row, (Texts{"SUM", " 05/03/2024 14:00:00 ", "0.50000", "42", "", "", "0"}));
    EXPECT_EQ(cells.GetCellText(6, 1), "Deactivated");
    EXPECT_FALSE(cells.IsRowCollected(0));

    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(Symbol("AAA", "AAA"), done));
    EXPECT_EQ(cells.GetCellText(6, 0), "7");
    EXPECT_EQ(cells.GetCellText(6, 1), "Deactivated");
    EXPECT_TRUE(cells.IsRowCollected(0));
    EXPECT_EQ(cells.GetCellText(0, 2), "");
    EXPECT_EQ(cells.GetCellText(7, 0), "");
}

TEST_F(ViewCells, TemplatesViewNamesEachTemplateInItsOnlyColumn)
{
    const CTemplatesViewCells cells(*doc);
    ASSERT_EQ(cells.GetRowCount(), 1);
    EXPECT_EQ(cells.GetCellText(0, 0), "Stock");
    EXPECT_EQ(cells.GetCellText(1, 0), "");
    EXPECT_EQ(cells.GetCellText(0, 1), "");
}

TEST(GridColumns, WidthsFollowTheMessageFontHeight)
{
    const auto& quotes = CGridColumns::For(EViewKind::quotes);
    ASSERT_EQ(quotes.size(), 6u);
    EXPECT_STREQ(quotes[1].header, "Last update");
    EXPECT_EQ(quotes[1].stringId, 1001u);
    // A negative height (a character height) counts by its size; widths are cut, not rounded.
    EXPECT_EQ(CGridColumns::Width(quotes[0], -12), 84);   // 84.84
    EXPECT_EQ(CGridColumns::Width(quotes[1], 12), 129);   // 129.48
    EXPECT_EQ(CGridColumns::Width(quotes[5], -15), 80);   // 80.4
    const auto& composite = CGridColumns::For(EViewKind::composite);
    ASSERT_EQ(composite.size(), 7u);
    EXPECT_STREQ(composite[0].header, "Calculated symbol/index");
    EXPECT_EQ(composite[0].stringId, 0u);
    EXPECT_EQ(CGridColumns::Width(composite[6], -13), 95);  // 95.68
    const auto& templates = CGridColumns::For(EViewKind::templates);
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(CGridColumns::Width(templates[0], -11), 322);  // 322.08
}

}  // namespace

#include "server/symbols/formulas/Formula.h"

#include "framework/afx/MessageBox.h"
#include "server/feed/records/TradeDataRecordDword.h"
#include "server/symbols/formulas/FormulaEngine.h"
#include "server/symbols/formulas/FormulaLibrary.h"
#include "server/symbols/formulas/tests/FakeFormulaLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using R = CTradeDataRecordDword;

class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake = std::make_shared<CFakeFormulaLibrary>();
        CFormulaLibrary::Instance().Configure(fake, [] { return std::optional<std::string>("C:\\Zorv"); });
    }

    static std::vector<std::string> Keys(const CFormula& formula)
    {
        std::vector<std::string> keys;
        for (const auto& entry : formula.GetReferences()) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    static R Quote(const std::string& symbol, std::uint32_t bit, double value)
    {
        R q;
        q.m_symbol = symbol;
        q.SetFieldByMask(bit, static_cast<std::uint32_t>(value), value);
        return q;
    }

    std::shared_ptr<CFakeFormulaLibrary> fake;
};

TEST_F(FormulaTest, ABareSymbolNeedsEveryFieldKeyword)
{
    const CFormula formula("AAA * 2 + BBB.bid");
    const std::vector<std::string> expected{
        "AAA.ask",  "AAA.asksize", "AAA.bid",           "AAA.bidsize",       "AAA.high",        "AAA.low",
        "AAA.oi",   "AAA.open",    "AAA.previousdayclose", "AAA.sessionvolume", "AAA.trade",    "AAA.tradevolume",
        "BBB.bid",
    };
    EXPECT_EQ(Keys(formula), expected);
    std::map<std::string, std::string> symbols;
    formula.GetSymbols(symbols);
    EXPECT_EQ(symbols, (std::map<std::string, std::string>{{"AAA", "AAA"}, {"BBB", "BBB"}}));
    EXPECT_TRUE(formula.IsCompiled());
}

TEST_F(FormulaTest, SymbolsWithBlanksAndPointsKeepTheirNames)
{
    const CFormula formula("Light Crude.trade - BRK.B.trade");
    std::map<std::string, std::string> symbols;
    formula.GetSymbols(symbols);
    EXPECT_EQ(symbols, (std::map<std::string, std::string>{{"BRK.B", "BRK.B"}, {"Light Crude", "Light Crude"}}));
}

TEST_F(FormulaTest, ARefusedTextIsKeptButNeverEvaluates)
{
    CFormula formula("AAA +");
    EXPECT_EQ(formula.GetText(), "AAA +");
    EXPECT_TRUE(formula.GetReferences().empty());
    EXPECT_FALSE(formula.IsCompiled());
    EXPECT_NE(formula.GetErrors().find("Syntax error"), std::string::npos);
    EXPECT_FALSE(formula.UpdateFormula(true, 0, true));
}

TEST_F(FormulaTest, RecompilingReplacesReferencesAndLibraryObject)
{
    CFormula formula("AAA");
    EXPECT_EQ(fake->calc.GetObjectCount(), 1u);
    formula.CompileFormula("BBB.bid");
    EXPECT_EQ(Keys(formula), std::vector<std::string>{"BBB.bid"});
    EXPECT_EQ(fake->calc.GetObjectCount(), 1u);
    formula.ResetFormula();
    EXPECT_EQ(fake->calc.GetObjectCount(), 0u);
    EXPECT_TRUE(formula.GetReferences().empty());
}

TEST_F(FormulaTest, QuotesFillOnlyTheReferencesOfTheirSymbolAndFields)
{
    CFormula formula("AAA.ask + AAA.trade + AAA.bidsize + BBB.ask");
    R q;
    q.m_symbol = "AAA";
    q.SetFieldByMask(R::askBit, 0, 1.5);
    q.SetFieldByMask(R::tradePriceBit, 0, -2.25);  // a negative mantissa is signed
    q.SetFieldByMask(R::bidSizeBit, 4000000000u, 4000000000.0);  // a size is unsigned
    EXPECT_FALSE(formula.UpdateQuote(q, false, 0, true, true));
    const auto& refs = formula.GetReferences();
    EXPECT_DOUBLE_EQ(refs.at("AAA.ask").value, 1.5);
    EXPECT_DOUBLE_EQ(refs.at("AAA.trade").value, -2.25);
    EXPECT_DOUBLE_EQ(refs.at("AAA.bidsize").value, 4000000000.0);
    EXPECT_EQ(refs.at("BBB.ask").updated, 0u);
}

TEST_F(FormulaTest, AnExplicitOpenInterestIsNoReferenceSoTheFormulaStillComputes)
{
    // No quote carries open interest: a reference to it would never get a value.
    CFormula formula("AAA.ask + AAA.oi");
    EXPECT_EQ(Keys(formula), std::vector<std::string>{"AAA.ask"});
    R q;
    q.m_symbol = "AAA";
    q.SetFieldByMask(R::askBit, 0, 1.5);
    EXPECT_TRUE(formula.UpdateQuote(q, true, 0, true, false));
}

TEST_F(FormulaTest, APriceWithoutABaseIsNoValue)
{
    CFormula formula("AAA.ask");
    R q;
    q.m_symbol = "AAA";
    q.m_ask = 125;
    q.m_askBidBase = 0;
    q.m_fieldMask = R::askBit;
    EXPECT_FALSE(formula.UpdateQuote(q, true, 0, true, false));
    EXPECT_EQ(formula.GetReferences().at("AAA.ask").updated, 0u);
}

TEST_F(FormulaTest, AQuoteOfOnlyTheChangeUpdatesNothing)
{
    CFormula formula("AAA");
    R q;
    q.m_symbol = "AAA";
    q.SetFieldByMask(R::changeBit, 0, 0.5);
    ASSERT_EQ(q.m_fieldMask, static_cast<std::uint32_t>(R::changeBit));
    EXPECT_FALSE(formula.UpdateQuote(q, true, 0, false, false));
}

TEST_F(FormulaTest, OnlyTheReferencesOfTheComputedFieldMustHaveValues)
{
    CFormula formula("AAA + BBB");
    EXPECT_FALSE(formula.UpdateQuote(Quote("AAA", R::askBit, 1.0), true, 0, false, false));
    EXPECT_TRUE(formula.UpdateQuote(Quote("BBB", R::askBit, 2.0), true, 0, false, false));
    EXPECT_FALSE(formula.UpdateFormula(true, 1, false));  // no bid yet
    EXPECT_FALSE(formula.UpdateFormula(true, 0, true));   // not every field
    // Ready but not asked to compute.
    EXPECT_FALSE(formula.UpdateFormula(false, 0, false));
    EXPECT_DOUBLE_EQ(formula.GetResult(), 0.0);
}

TEST_F(FormulaTest, NoRecalcOnlyStoresTheValues)
{
    CFormula formula("AAA.ask");
    EXPECT_FALSE(formula.UpdateQuote(Quote("AAA", R::askBit, 1.0), true, 0, true, true));
    EXPECT_EQ(formula.GetReferences().at("AAA.ask").updated, 1u);
}

TEST_F(FormulaTest, AnEvaluationErrorLeavesTheResultAtZero)
{
    CFormulaEngine engine;
    engine.RecalculateAll([](const std::string&) { return nullptr; });  // knows no symbol
    CFormula formula("AAA.ask * 2");
    EXPECT_FALSE(formula.UpdateQuote(Quote("AAA", R::askBit, 1.0), true, 0, true, false));
    EXPECT_DOUBLE_EQ(formula.GetResult(), 0.0);
    EXPECT_EQ(formula.GetErrors(), "Unable to get the value of \"AAA.ask\": the price callback returned -2");
}

}  // namespace

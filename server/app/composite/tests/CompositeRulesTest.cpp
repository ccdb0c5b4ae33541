// The composite editor's decisions over the fake formula library: verification, leaving the
// formula page, the formula list's buttons and the two small dialogs' choices.
#include "server/app/composite/CompositePageRules.h"
#include "server/app/composite/FormulaCheck.h"
#include "server/app/composite/FormulaDialogRules.h"
#include "server/app/dialogs/tests/MessageBoxRecorder.h"
#include "server/symbols/formulas/Formula.h"
#include "server/symbols/formulas/FormulaSymbol.h"
#include "server/symbols/formulas/tests/CompositeBench.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;
using Formulas = std::map<std::uint32_t, std::string>;

constexpr std::uint32_t kAsk = 8192;
constexpr std::uint32_t kBid = 16384;
constexpr std::uint32_t kTrade = 32768;
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
const std::string kMissing = "Unable to find following symbols in loaded Symbol set:\r\n";
const std::vector<std::string> kNames = {"AAA", "BBB", "ES Z6"};

class CompositeRulesTest : public ::testing::Test {
protected:
    void SetUp() override { formulatest::InstallFormulaLibrary(); }

    static CFormulaSymbol PerType(const Formulas& formulas)
    {
        CFormulaSymbol symbol;
        symbol.tsSymbol = "SPREAD";
        symbol.formulaMode = 1;
        for (const auto& [key, text] : formulas) {
            symbol.AddFormula(key, text);
        }
        return symbol;
    }
};

// The only part of a library error text the tests rely on: there is one.
bool IsLibraryError(const Texts& boxes)
{
    return boxes.size() == 1 && !boxes[0].empty() && boxes[0] != CFormulaCheck::kNoErrors &&
           boxes[0].rfind(kMissing, 0) != 0;
}

TEST(FormulaCheck, EachOwnerAcceptsItsOwnFormOfReference)
{
    using O = CFormulaCheck::EOwner;
    const struct {
        O owner;
        const char* symbol;
        std::int32_t field;
        std::int32_t user;
        std::int32_t answer;
    } cases[] = {
        {O::kFormulaDialog, "AAA", -1, 0, -2}, {O::kFormulaDialog, "AAA", 0, 0, 0},
        {O::kFormulaPage, "AAA", -1, 0, 0},    {O::kFormulaPage, "AAA", 0, 0, -2},
        {O::kFormulaDialog, "AAA", -1, 1, 0},  {O::kFormulaPage, "AAA", 3, 1, 0},
        {O::kFormulaPage, "", 3, 1, -2},       {O::kFormulaDialog, nullptr, -1, 1, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFormulaCheck::PriceAnswer(c.owner, c.symbol, c.field, c.user), c.answer)
            << (c.symbol ? c.symbol : "null") << " " << c.field << " " << c.user;
    }
}

TEST_F(CompositeRulesTest, TheFormulaDialogVerifiesFieldReferencesToLoadedSymbols)
{
    const struct {
        const char* text;
        bool silent;
        bool verified;
        Texts boxes;  // empty with libraryError: one library error text
        bool libraryError;
    } cases[] = {
        {"AAA.ask - BBB.bid", false, true, {"No errors found!"}, false},
        {"AAA.ask - BBB.bid", true, true, {}, false},
        {"ES Z6.trade * 2", true, true, {}, false},
        {"AAA.ask - CCC.bid - DDD.ask", true, false, {kMissing + "CCC;DDD;"}, false},
        // A bare symbol gets no price in a price type's formula.
        {"AAA - BBB", true, false, {}, true},
        {"AAA.ask +", true, false, {}, true},
    };
    for (const auto& c : cases) {
        CMessageBoxRecorder boxes;
        EXPECT_EQ(CFormulaCheck::VerifyDialogFormula(c.text, kNames, c.silent, false), c.verified) << c.text;
        if (c.libraryError) {
            EXPECT_TRUE(IsLibraryError(boxes.Texts())) << c.text;
        } else {
            EXPECT_EQ(boxes.Texts(), c.boxes) << c.text;
        }
    }
}

TEST_F(CompositeRulesTest, TheCommonFormulaTakesBareSymbolsAndHidesLibraryErrorsWhenSilent)
{
    const struct {
        const char* text;
        bool silent;
        bool verified;
        Texts boxes;
        bool libraryError;
    } cases[] = {
        {"AAA - BBB", false, true, {"No errors found!"}, false},
        {"AAA - BBB", true, true, {}, false},
        {"AAA.ask - BBB", true, false, {}, false},
        {"AAA.ask - BBB", false, false, {}, true},
        // Missing symbols are told also when silent.
        {"AAA - XYZ", true, false, {kMissing + "XYZ;"}, false},
    };
    for (const auto& c : cases) {
        CFormulaSymbol symbol;
        symbol.formulaMode = 0;
        CMessageBoxRecorder boxes;
        EXPECT_EQ(CFormulaCheck::VerifyPageFormulas(symbol, c.text, kNames, c.silent, false), c.verified) << c.text;
        if (c.libraryError) {
            EXPECT_TRUE(IsLibraryError(boxes.Texts())) << c.text;
        } else {
            EXPECT_EQ(boxes.Texts(), c.boxes) << c.text;
        }
    }
}

TEST_F(CompositeRulesTest, EveryPerTypeFormulaMustRunAndNameLoadedSymbols)
{
    const struct {
        const char* what;
        Formulas formulas;
        bool verified;
        Texts boxes;
    } cases[] = {
        {"no formulas", {}, true, {}},
        {"good formulas", {{kAsk, "AAA.ask"}, {kBid, "BBB.bid - AAA.bid"}}, true, {}},
        {"a missing symbol", {{kAsk, "AAA.ask"}, {kBid, "QQQ.bid"}}, false, {"Bid: " + kMissing + "QQQ;"}},
        // A formula that cannot run fails too, after a good one and before one with a missing
        // symbol; each says its price type.
        {"a refused formula", {{kAsk, "AAA.ask"}, {kBid, "AAA.bid +"}, {kTrade, "QQQ.trade"}}, false, {}},
    };
    for (const auto& c : cases) {
        const CFormulaSymbol symbol = PerType(c.formulas);
        CMessageBoxRecorder boxes;
        EXPECT_EQ(CFormulaCheck::VerifyPageFormulas(symbol, "", kNames, true, false), c.verified) << c.what;
        if (std::string(c.what) == "a refused formula") {
            ASSERT_EQ(boxes.Texts().size(), 2u);
            EXPECT_EQ(boxes.Texts()[0].rfind("Bid: ", 0), 0u) << boxes.Texts()[0];
            EXPECT_GT(boxes.Texts()[0].size(), 5u);
            EXPECT_EQ(boxes.Texts()[1], "Trade price: " + kMissing + "QQQ;");
        } else {
            EXPECT_EQ(boxes.Texts(), c.boxes) << c.what;
        }
    }
}

TEST_F(CompositeRulesTest, LeavingTheFormulaPageChecksInOrder)
{
    const struct {
        const char* what;
        int mode;
        const char* name;
        const char* text;
        Formulas formulas;
        bool leaves;
        Texts boxes;
        Formulas after;
    } cases[] = {
        {"mode 0 empty formula", 0, "S", "", {}, false, {"Formula field is empty!"}, {}},
        {"mode 0 empty symbol", 0, "", "AAA - BBB", {}, false, {"Symbol field is empty!"}, {}},
        {"mode 0 field reference", 0, "S", "AAA.ask", {}, false, {"Wrong formula defined!"}, {}},
        {"mode 0 good", 0, "S", "AAA - BBB", {{kAsk, "AAA.ask"}}, true, {}, {{0x80000, "AAA - BBB"}}},
        {"mode 1 empty symbol", 1, "", "", {{kAsk, "AAA.ask"}}, false, {"Symbol field is empty!"}, {{kAsk, "AAA.ask"}}},
        {"mode 1 no formula", 1, "S", "", {}, false, {"You must define formula at least for one price type!"}, {}},
        {"mode 1 good", 1, "S", "", {{kAsk, "AAA.ask"}, {0x80000, "AAA"}}, true, {}, {{kAsk, "AAA.ask"}}},
        {"mode 1 missing", 1, "S", "", {{kAsk, "ZZZ.ask"}}, false, {"Ask: " + kMissing + "ZZZ;"}, {{kAsk, "ZZZ.ask"}}},
    };
    for (const auto& c : cases) {
        CFormulaSymbol symbol = PerType(c.formulas);
        CCompositePageRules::SValues values;
        values.formulaMode = c.mode;
        values.symbolName = c.name;
        values.formulaText = c.text;
        values.active = 1;
        CMessageBoxRecorder boxes;
        EXPECT_EQ(CCompositePageRules::Leave(values, symbol, kNames, false), c.leaves) << c.what;
        EXPECT_EQ(boxes.Texts(), c.boxes) << c.what;
        EXPECT_EQ(symbol.GetTexts(), c.after) << c.what;
        EXPECT_EQ(symbol.tsSymbol, c.name) << c.what;
        EXPECT_EQ(symbol.formulaMode, static_cast<std::uint32_t>(c.mode)) << c.what;
    }
}

TEST_F(CompositeRulesTest, ModeSwitchesAndEnabling)
{
    CFormulaSymbol symbol = PerType({{kAsk, "AAA.ask"}, {0x80000, "AAA"}});
    CCompositePageRules::SValues values = CCompositePageRules::Read(symbol);
    values.symbolName = "NEW";
    CCompositePageRules::UseFormulaPerType(values, symbol);
    EXPECT_EQ(symbol.GetFormulaCount(), 0);
    EXPECT_EQ(symbol.formulaMode, 1u);
    EXPECT_EQ(symbol.tsSymbol, "NEW");

    symbol.AddFormula(kBid, "AAA.bid");
    values.formulaText = "AAA - BBB";
    CCompositePageRules::UseCommonFormula(values, symbol);
    EXPECT_EQ(symbol.formulaMode, 0u);
    EXPECT_EQ(symbol.commonText, "AAA - BBB");
    // The per-type formulas go only when the page is left.
    EXPECT_EQ(symbol.GetFormulaCount(), 1);

    const struct {
        int mode;
        bool active;
        bool common, list, radios;
    } cases[] = {{0, true, true, false, true}, {1, true, false, true, true}, {0, false, false, false, false},
                 {1, false, false, false, false}};
    for (const auto& c : cases) {
        const auto e = CCompositePageRules::Enabling(c.mode, c.active);
        EXPECT_EQ(e.commonGroup, c.common) << c.mode << c.active;
        EXPECT_EQ(e.listGroup, c.list) << c.mode << c.active;
        EXPECT_EQ(e.radios, c.radios) << c.mode << c.active;
    }
}

// An editor that answers as a user of the formula dialog would.
CCompositePageRules::FormulaEditor Answer(bool ok, const std::string& text, std::uint32_t key,
                                          std::vector<std::pair<std::string, std::uint32_t>>* seen = nullptr)
{
    return [=](CFormula& formula, std::uint32_t& priceType) {
        if (seen != nullptr) {
            seen->emplace_back(formula.GetText(), priceType);
        }
        if (ok) {
            formula.ResetFormula();
            formula.CompileFormula(text);
            priceType = key;
        }
        return ok;
    };
}

TEST_F(CompositeRulesTest, FormulaListButtons)
{
    CMessageBoxRecorder boxes;
    CFormulaSymbol symbol = PerType({{kAsk, "AAA.ask"}});
    std::vector<std::pair<std::string, std::uint32_t>> seen;

    EXPECT_FALSE(CCompositePageRules::AddFormula(symbol, Answer(false, "", 0, &seen)));
    EXPECT_TRUE(CCompositePageRules::AddFormula(symbol, Answer(true, "BBB.bid", kBid, &seen)));
    // Copy starts from the row's text and no price type.
    EXPECT_TRUE(CCompositePageRules::CopyFormula(symbol, kBid, Answer(true, "BBB.trade", kTrade, &seen)));
    // Edit starts from the row's text and type, and may change both.
    EXPECT_TRUE(CCompositePageRules::EditFormula(symbol, kTrade, Answer(true, "AAA.trade", 2, &seen)));
    const std::vector<std::pair<std::string, std::uint32_t>> expectedSeen = {
        {"", kNone}, {"", kNone}, {"BBB.bid", kNone}, {"BBB.trade", kTrade}};
    EXPECT_EQ(seen, expectedSeen);
    EXPECT_EQ(symbol.GetTexts(), (Formulas{{kAsk, "AAA.ask"}, {kBid, "BBB.bid"}, {2, "AAA.trade"}}));
    EXPECT_TRUE(boxes.Texts().empty());

    // A type that already has a formula is refused, and the edited formula stays as it was.
    EXPECT_TRUE(CCompositePageRules::EditFormula(symbol, kAsk, Answer(true, "BBB.ask", kBid)));
    EXPECT_FALSE(CCompositePageRules::AddFormula(symbol, Answer(true, "BBB.ask", kAsk)));
    EXPECT_EQ(boxes.Texts(), (Texts{"Unable to add formula for Bid", "Unable to add formula for Ask"}));
    EXPECT_EQ(symbol.GetTexts(), (Formulas{{kAsk, "AAA.ask"}, {kBid, "BBB.bid"}, {2, "AAA.trade"}}));
}

TEST_F(CompositeRulesTest, DeleteFormulaAsksFirst)
{
    CFormulaSymbol symbol = PerType({{kAsk, "AAA.ask"}, {kBid, "AAA.bid"}});
    CMessageBoxRecorder boxes;
    boxes.answers = {afx::kIdNo, afx::kIdYes};
    EXPECT_FALSE(CCompositePageRules::DeleteFormula(symbol, kAsk));
    EXPECT_TRUE(CCompositePageRules::DeleteFormula(symbol, kAsk));
    EXPECT_FALSE(CCompositePageRules::DeleteFormula(symbol, kTrade));
    EXPECT_EQ(boxes.Texts(), (Texts{"Do you want to delete formula for Ask ?", "Do you want to delete formula for Ask ?",
                                    "Do you want to delete formula for Trade price ?",
                                    "Unable to delete formula for Trade price"}));
    EXPECT_EQ(symbol.GetTexts(), (Formulas{{kBid, "AAA.bid"}}));
}

TEST_F(CompositeRulesTest, TheFormulaDialogOffersFreePriceTypesAndNeedsOne)
{
    const CFormulaSymbol symbol = PerType({{kAsk, "AAA.ask"}, {kBid, "AAA.bid"}});
    EXPECT_EQ(CCompositePageRules::UsedPriceTypes(symbol, kAsk), (std::vector<std::uint32_t>{kBid}));
    EXPECT_EQ(CCompositePageRules::UsedPriceTypes(symbol, kNone), (std::vector<std::uint32_t>{kAsk, kBid}));
    EXPECT_EQ(CFormulaDialogRules::PriceTypeChoices({kAsk, 2, kBid}),
              (std::vector<std::uint32_t>{4, 32, 16, 1024, 4096, 2048, 256, kTrade}));
    EXPECT_TRUE(CFormulaDialogRules::PriceTypeChoices({2, 4, 32, 16, 1024, 4096, 2048, 256, kTrade, kAsk, kBid}).empty());

    const struct {
        const char* text;
        std::optional<std::uint32_t> selected;
        bool accepted;
        Texts boxes;
        const char* formulaAfter;
    } cases[] = {
        {"AAA.ask - BBB.ask", kAsk, true, {}, "AAA.ask - BBB.ask"},
        {"AAA.ask - BBB.ask", std::nullopt, false, {"Wrong price type selected!"}, "AAA.ask - BBB.ask"},
        {"AAA.ask - QQQ.ask", kAsk, false, {kMissing + "QQQ;"}, "old.ask"},
    };
    for (const auto& c : cases) {
        CFormula formula("old.ask");
        std::uint32_t priceType = kNone;
        CMessageBoxRecorder boxes;
        EXPECT_EQ(CFormulaDialogRules::Accept(c.text, kNames, c.selected, formula, priceType, false), c.accepted)
            << c.text;
        EXPECT_EQ(boxes.Texts(), c.boxes) << c.text;
        EXPECT_EQ(formula.GetText(), c.formulaAfter) << c.text;
        EXPECT_EQ(priceType, c.accepted ? *c.selected : kNone) << c.text;
    }
}

TEST(FormulaDialogRules, TheChooserTakesOnlyTheKindOfNodeItOffers)
{
    const struct {
        bool symbolsOnly;
        std::int32_t data;
        const char* node;
        const char* parent;
        const char* result;
    } cases[] = {
        {true, -1, "ES Z6", "", "ES Z6"}, {true, 2, "Trade price", "ES Z6", ""},
        {false, -1, "ES Z6", "", ""},     {false, 2, "Trade price", "ES Z6", "ES Z6.trade"},
        {false, 10, "Ask size", "AAA", "AAA.asksize"}, {false, 4, "Previous day close", "AAA", "AAA.previousdayclose"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFormulaDialogRules::ChooserResult(c.symbolsOnly, c.data, c.node, c.parent), c.result) << c.node;
    }
    const auto fields = CFormulaDialogRules::ChooserFields();
    ASSERT_EQ(fields.size(), 11u);
    EXPECT_EQ(fields.front().text, "Ask");
    EXPECT_EQ(fields.back().text, "Trade volume");
    EXPECT_TRUE(std::is_sorted(fields.begin(), fields.end(),
                               [](const auto& a, const auto& b) { return a.text < b.text; }));
}

TEST(FormulaDialogRules, InsertingReplacesTheSelection)
{
    const struct {
        const char* text;
        int start, end;
        const char* insert;
        const char* result;
        int caret;
    } cases[] = {
        {"", 0, 0, "AAA", "AAA", 3},          {"AAA - ", 6, 6, "BBB", "AAA - BBB", 9},
        {"AAA - XXX", 6, 9, "BBB", "AAA - BBB", 9}, {"A + B", 0, 1, "CC", "CC + B", 2},
        {"AB", 5, 9, "C", "ABC", 3},
    };
    for (const auto& c : cases) {
        int caret = -1;
        EXPECT_EQ(CFormulaDialogRules::InsertText(c.text, c.start, c.end, c.insert, caret), c.result) << c.text;
        EXPECT_EQ(caret, c.caret) << c.text;
    }
}

}  // namespace

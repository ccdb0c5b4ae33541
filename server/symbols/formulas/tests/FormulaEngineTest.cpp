#include "server/symbols/formulas/FormulaEngine.h"

#include "framework/afx/Archive.h"
#include "server/symbols/formulas/FormulaFields.h"
#include "server/symbols/formulas/tests/CompositeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using R = CTradeDataRecordDword;
using Names = std::vector<std::string>;

class FormulaEngineTest : public ::testing::Test {
protected:
    void SetUp() override { formulatest::InstallFormulaLibrary(); }

    static std::unique_ptr<CFormulaSymbol> Composite(const std::string& name, const std::string& text)
    {
        auto symbol = std::make_unique<CFormulaSymbol>();
        symbol->tsSymbol = name;
        symbol->commonText = text;
        symbol->AddFormula(CFormulaSymbol::kCommonFormulaKey, text);
        return symbol;
    }

    static Names Dependants(const CFormulaEngine& engine, const std::string& symbol)
    {
        Names names;
        engine.GetDependentSymbols(symbol, &names);
        return names;
    }

    CFormulaEngine engine;
};

TEST_F(FormulaEngineTest, AddingKeepsOrderAndRefusesADuplicateName)
{
    EXPECT_TRUE(engine.AddSymbol(Composite("SUM", "AAA + BBB")));
    EXPECT_TRUE(engine.AddSymbol(Composite("DIFF", "AAA - CCC")));
    EXPECT_FALSE(engine.AddSymbol(Composite("SUM", "ZZZ")));
    EXPECT_TRUE(engine.InsertSymbol(Composite("FIRST", "BBB"), 0));
    EXPECT_TRUE(engine.InsertSymbol(Composite("LAST", "BBB"), 99));

    EXPECT_EQ(engine.GetNames(), (Names{"FIRST", "SUM", "DIFF", "LAST"}));
    EXPECT_EQ(Dependants(engine, "AAA"), (Names{"SUM", "DIFF"}));
    EXPECT_EQ(Dependants(engine, "BBB"), (Names{"SUM", "FIRST", "LAST"}));
    EXPECT_FALSE(engine.IsUsedByFormulas("ZZZ"));
    EXPECT_FALSE(engine.IsNameFree("SUM"));
    EXPECT_TRUE(engine.IsNameFree("sum"));
    CFormulaSymbol* found = nullptr;
    ASSERT_TRUE(engine.LookupSymbol("SUM", found));
    EXPECT_EQ(found->GetFormulaText(CFormulaSymbol::kCommonFormulaKey), "AAA + BBB");
    engine.GetDependentSymbols("AAA", nullptr);  // nothing to fill
}

TEST_F(FormulaEngineTest, ReplacingKeepsThePlaceAndRewiresTheComponents)
{
    engine.AddSymbol(Composite("ONE", "AAA"));
    engine.AddSymbol(Composite("TWO", "BBB"));
    engine.AddSymbol(Composite("THREE", "CCC"));
    EXPECT_TRUE(engine.ReplaceSymbol(Composite("TWO", "DDD * 2")));
    EXPECT_FALSE(engine.ReplaceSymbol(Composite("FOUR", "AAA")));
    EXPECT_EQ(engine.GetNames(), (Names{"ONE", "TWO", "THREE"}));
    EXPECT_FALSE(engine.IsUsedByFormulas("BBB"));
    EXPECT_EQ(Dependants(engine, "DDD"), Names{"TWO"});
}

TEST_F(FormulaEngineTest, RemovingTheLastDependantForgetsTheSymbol)
{
    engine.AddSymbol(Composite("SUM", "AAA + BBB"));
    engine.AddSymbol(Composite("TWICE", "AAA * 2"));
    EXPECT_TRUE(engine.RemoveSymbolByName("SUM"));
    EXPECT_FALSE(engine.RemoveSymbolByName("SUM"));
    EXPECT_FALSE(engine.IsUsedByFormulas("BBB"));
    EXPECT_EQ(Dependants(engine, "AAA"), Names{"TWICE"});
    CFormulaSymbol* twice = nullptr;
    ASSERT_TRUE(engine.LookupSymbol("TWICE", twice));
    EXPECT_TRUE(engine.RemoveSymbol(twice));
    EXPECT_FALSE(engine.IsUsedByFormulas("AAA"));
    EXPECT_TRUE(engine.GetNames().empty());
}

TEST_F(FormulaEngineTest, ACompositeChangedInPlaceLeavesNoDanglingDependant)
{
    engine.AddSymbol(Composite("SUM", "AAA + BBB"));
    CFormulaSymbol* sum = nullptr;
    ASSERT_TRUE(engine.LookupSymbol("SUM", sum));
    sum->ClearFormulas();
    sum->AddFormula(CFormulaSymbol::kCommonFormulaKey, "CCC");
    EXPECT_TRUE(engine.RemoveSymbolByName("SUM"));
    EXPECT_FALSE(engine.IsUsedByFormulas("AAA"));
    R quote;
    quote.m_symbol = "AAA";
    quote.SetFieldByMask(R::askBit, 0, 1.0);
    EXPECT_FALSE(engine.ProcessQuotes(std::vector<R>{quote}, [](const std::string&) { return nullptr; }));
}

TEST_F(FormulaEngineTest, RowsForTheView)
{
    engine.AddSymbol(Composite("SUM", "AAA + BBB"));
    auto inactive = Composite("OFF", "AAA");
    inactive->formulaActive = 0;
    inactive->updateCount = 4;
    engine.AddSymbol(std::move(inactive));

    EXPECT_EQ(engine.GetSymbolNameAt(1), std::optional<std::string>("OFF"));
    EXPECT_EQ(engine.GetSymbolNameAt(2), std::nullopt);
    EXPECT_EQ(engine.GetSymbolNameAt(-1), std::nullopt);
    std::uint32_t count = 0;
    EXPECT_NE(engine.GetQuoteAt(1, count), nullptr);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(engine.GetQuoteAt(2, count), nullptr);
    EXPECT_EQ(engine.IsActiveAt(0), 1u);
    EXPECT_EQ(engine.IsActiveAt(1), 0u);
    EXPECT_EQ(engine.IsActiveAt(5), 0u);
    engine.RemoveAllSymbols();
    EXPECT_EQ(engine.GetSymbolCount(), 0);
}

TEST_F(FormulaEngineTest, PriceCallbackAnswersFromTheCurrentQuote)
{
    std::map<std::string, R> quotes;
    R& aaa = quotes["AAA"];
    aaa.m_ask = -125;
    aaa.m_bid = 120;
    aaa.m_askBidBase = 100;
    aaa.m_tradePrice = 3;
    aaa.m_previousClose = 29;
    aaa.m_open = 31;
    aaa.m_high = 35;
    aaa.m_low = 28;
    aaa.m_tradeBase = 10;
    aaa.m_spareSize = 77;
    aaa.m_sessionVolume = 4000000000u;
    aaa.m_tradeVolume = 9;
    aaa.m_askSize = 10;
    aaa.m_bidSize = 11;
    R& noBase = quotes["NOBASE"];
    noBase.m_ask = 5;
    noBase.m_tradePrice = 7;
    noBase.m_askSize = 3;
    engine.RecalculateAll([&quotes](const std::string& name) -> R* {
        const auto it = quotes.find(name);
        return it != quotes.end() ? &it->second : nullptr;
    });

    struct SCase {
        const char* symbol;
        std::int32_t fieldCode;
        std::int32_t userValue;
        std::int32_t answer;
        double value;
    };
    constexpr double kUnchanged = -99.0;
    const SCase cases[] = {
        {"AAA", 0, 0, 0, -1.25},  {"AAA", 1, 0, 0, 1.2},     {"AAA", 2, 0, 0, 0.3},      {"AAA", 3, 0, 0, 77.0},
        {"AAA", 4, 0, 0, 2.9},    {"AAA", 5, 0, 0, 3.1},     {"AAA", 6, 0, 0, 3.5},      {"AAA", 7, 0, 0, 2.8},
        {"AAA", 8, 0, 0, 4e9},    {"AAA", 9, 0, 0, 9.0},     {"AAA", 10, 0, 0, 10.0},    {"AAA", 11, 0, 0, 11.0},
        {"AAA", -1, 1, 0, 1.2},   {"AAA", -1, 6, 0, 3.5},    {"AAA", 12, 0, 0, kUnchanged},
        {"AAA", -1, 40, 0, kUnchanged},
        {"NOBASE", 0, 0, -3, kUnchanged}, {"NOBASE", 2, 0, -3, kUnchanged}, {"NOBASE", 10, 0, 0, 3.0},
        {"UNKNOWN", 0, 0, -2, kUnchanged},
    };
    for (const SCase& c : cases) {
        double value = kUnchanged;
        EXPECT_EQ(CFormulaEngine::GetPrice(c.symbol, &value, c.fieldCode, c.userValue), c.answer)
            << c.symbol << " " << c.fieldCode << " " << c.userValue;
        EXPECT_DOUBLE_EQ(value, c.value) << c.symbol << " " << c.fieldCode << " " << c.userValue;
    }
    EXPECT_EQ(CFormulaEngine::GetPrice(nullptr, nullptr, 0, 0), -2);
}

TEST_F(FormulaEngineTest, FormulaBlockRoundTrip)
{
    engine.AddSymbol(Composite("SUM", "AAA + BBB"));
    auto spread = std::make_unique<CFormulaSymbol>();
    spread->tsSymbol = "SPREAD";
    spread->formulaMode = 1;
    spread->calcMode = 0;
    spread->periodMs = 20;
    spread->formulaActive = 0;
    spread->AddFormula(R::bidBit, "AAA.bid - CCC.bid");
    spread->AddFormula(R::askBit, "AAA.ask - CCC.ask");
    engine.AddSymbol(std::move(spread));

    CArchive out;
    engine.Serialize(out);
    const std::vector<std::uint8_t> bytes = out.GetBuffer();

    CFormulaEngine loaded;
    loaded.AddSymbol(Composite("PRESENT", "ZZZ"));
    CArchive in(bytes.data(), bytes.size());
    loaded.Serialize(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
    // Map order: a reload lists composites by name, after those already present.
    EXPECT_EQ(loaded.GetNames(), (Names{"PRESENT", "SPREAD", "SUM"}));
    CFormulaSymbol* spreadLoaded = nullptr;
    ASSERT_TRUE(loaded.LookupSymbol("SPREAD", spreadLoaded));
    EXPECT_EQ(spreadLoaded->GetTexts(),
              (std::map<std::uint32_t, std::string>{{R::askBit, "AAA.ask - CCC.ask"}, {R::bidBit, "AAA.bid - CCC.bid"}}));
    EXPECT_EQ(spreadLoaded->formulaMode, 1u);
    EXPECT_EQ(spreadLoaded->calcMode, 0u);
    EXPECT_EQ(spreadLoaded->periodMs, 20u);
    EXPECT_EQ(spreadLoaded->formulaActive, 0u);
    EXPECT_EQ(Dependants(loaded, "AAA"), (Names{"SPREAD", "SUM"}));
    EXPECT_EQ(Dependants(loaded, "CCC"), Names{"SPREAD"});

    // Stored again, the block is the same bytes.
    loaded.RemoveSymbolByName("PRESENT");
    CArchive again;
    loaded.Serialize(again);
    EXPECT_EQ(again.GetBuffer(), bytes);
}

TEST_F(FormulaEngineTest, ADamagedBlockKeepsWhatWasRead)
{
    engine.AddSymbol(Composite("SUM", "AAA + BBB"));
    engine.AddSymbol(Composite("TWICE", "AAA * 2"));
    CArchive out;
    engine.Serialize(out);
    std::vector<std::uint8_t> bytes = out.GetBuffer();
    bytes[0] = 0xFF;  // the count now claims far more composites than follow
    bytes.resize(bytes.size() - 3);

    CFormulaEngine loaded;
    CArchive in(bytes.data(), bytes.size());
    EXPECT_THROW(loaded.Serialize(in), CArchiveException);
    EXPECT_EQ(loaded.GetNames(), Names{"SUM"});
}

TEST(FormulaFields, KeywordsBitsAndPriceTypeNames)
{
    const std::vector<std::string> keywords{"ask",  "bid",  "trade", "oi",          "previousdayclose", "open",
                                            "high", "low", "sessionvolume", "tradevolume", "asksize", "bidsize"};
    const std::vector<std::uint32_t> bits{8192, 16384, 32768, 8, 256, 1024, 4096, 2048, 16, 32, 2, 4};
    for (std::int32_t code = 0; code < kFieldCodeCount; ++code) {
        EXPECT_EQ(GetFieldKeyword(code), keywords[code]);
        EXPECT_EQ(GetFieldBit(code), bits[code]);
        EXPECT_EQ(GetBitKeyword(bits[code]), keywords[code]);
    }
    EXPECT_EQ(GetFieldKeyword(-1), "default");
    EXPECT_EQ(GetFieldKeyword(12), "");
    EXPECT_EQ(GetPriceTypeName(128), "Change");
    EXPECT_EQ(GetPriceTypeName(8), "Open interest");
    EXPECT_EQ(GetPriceTypeName(32768), "Trade price");
    EXPECT_EQ(GetPriceTypeName(1), "");
}

}  // namespace

#include "server/symbols/formulas/FormulaSymbol.h"

#include "framework/afx/Archive.h"
#include "server/symbols/config/tests/ByteBuilder.h"
#include "server/symbols/formulas/tests/CompositeBench.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using R = CTradeDataRecordDword;

class FormulaSymbolTest : public ::testing::Test {
protected:
    void SetUp() override { formulatest::InstallFormulaLibrary(); }

    static std::vector<std::uint8_t> Store(CFormulaSymbol& symbol)
    {
        CArchive ar;
        symbol.Serialize(ar);
        return ar.GetBuffer();
    }

    // The symbol configuration part of a composite's archive form.
    static ByteBuilder ConfigBytes(const std::string& name)
    {
        CSymbolConfig config;
        config.tsSymbol = name;
        CArchive ar;
        config.Serialize(ar);
        ByteBuilder bytes;
        bytes.bytes = ar.GetBuffer();
        return bytes;
    }

    static void Load(CFormulaSymbol& symbol, const std::vector<std::uint8_t>& bytes)
    {
        CArchive ar(bytes.data(), bytes.size());
        symbol.Serialize(ar);
        EXPECT_EQ(ar.GetRemaining(), 0u);
    }
};

TEST_F(FormulaSymbolTest, Defaults)
{
    const CFormulaSymbol symbol;
    EXPECT_EQ(symbol.calcMode, 1u);
    EXPECT_EQ(symbol.periodMs, 1000u);
    EXPECT_EQ(symbol.formulaActive, 1u);
    EXPECT_EQ(symbol.recordVersion, 2u);
    EXPECT_EQ(symbol.formulaMode, 0u);
    EXPECT_EQ(symbol.GetFormulaCount(), 0);
    EXPECT_EQ(symbol.version, CSymbolConfig::kCurrentVersion);
}

TEST_F(FormulaSymbolTest, AddingAndRemovingFormulas)
{
    CFormulaSymbol symbol;
    EXPECT_TRUE(symbol.AddFormula(R::tradePriceBit, "AAA.trade - BBB.trade"));
    EXPECT_FALSE(symbol.AddFormula(R::tradePriceBit, "CCC.trade"));
    EXPECT_EQ(symbol.GetFormulaText(R::tradePriceBit), "AAA.trade - BBB.trade");
    EXPECT_TRUE(symbol.AddFormula(R::askBit, "CCC.ask"));
    std::vector<std::uint32_t> keys{99};
    symbol.GetFormulaTypes(keys);
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{99, R::askBit, R::tradePriceBit}));
    std::map<std::string, std::string> components;
    symbol.GetComponentSymbols(components);
    EXPECT_EQ(components, (std::map<std::string, std::string>{{"AAA", "AAA"}, {"BBB", "BBB"}, {"CCC", "CCC"}}));

    EXPECT_TRUE(symbol.RemoveFormula(R::askBit));
    EXPECT_FALSE(symbol.RemoveFormula(R::askBit));
    EXPECT_FALSE(symbol.RemoveCommonFormula());
    EXPECT_EQ(symbol.GetFormulaText(R::askBit), "");
    EXPECT_EQ(symbol.GetFormulaCount(), 1);
    symbol.ClearFormulas();
    EXPECT_EQ(symbol.GetFormulaCount(), 0);
}

TEST_F(FormulaSymbolTest, AssignmentCopiesFormulasAndSettingsButNotCounters)
{
    CFormulaSymbol source;
    source.tsSymbol = "SPREAD";
    source.formulaMode = 1;
    source.commonText = "kept";
    source.formulaActive = 0;
    source.calcMode = 0;
    source.periodMs = 250;
    source.updateCount = 7;
    source.elapsedMs = 30;
    source.AddFormula(R::bidBit, "AAA.bid - BBB.bid");

    CFormulaSymbol target;
    target.AddFormula(R::askBit, "ZZZ.ask");
    target.updateCount = 3;
    target.quote.m_symbol = "old";
    target = source;
    EXPECT_EQ(target.tsSymbol, "SPREAD");
    EXPECT_EQ(target.GetTexts(), (std::map<std::uint32_t, std::string>{{R::bidBit, "AAA.bid - BBB.bid"}}));
    ASSERT_NE(target.GetFormula(R::bidBit), nullptr);
    EXPECT_NE(target.GetFormula(R::bidBit), source.GetFormula(R::bidBit));
    EXPECT_EQ(target.formulaMode, 1u);
    EXPECT_EQ(target.commonText, "kept");
    EXPECT_EQ(target.formulaActive, 0u);
    EXPECT_EQ(target.calcMode, 0u);
    EXPECT_EQ(target.periodMs, 250u);
    EXPECT_EQ(target.updateCount, 3u);
    EXPECT_EQ(target.elapsedMs, 0u);
    EXPECT_EQ(target.quote.m_symbol, "old");

    const CFormulaSymbol copy(source);
    EXPECT_EQ(copy.GetFormulaText(R::bidBit), "AAA.bid - BBB.bid");
    EXPECT_EQ(copy.version, CSymbolConfig::kCurrentVersion);
}

TEST_F(FormulaSymbolTest, PerTypeFormCarriesEveryFormula)
{
    CFormulaSymbol symbol;
    symbol.tsSymbol = "SPREAD";
    symbol.formulaMode = 1;
    symbol.commonText = "AAA";
    symbol.formulaActive = 0;
    symbol.calcMode = 0;
    symbol.periodMs = 500;
    symbol.AddFormula(R::tradePriceBit, "AAA.trade - BBB.trade");
    symbol.AddFormula(R::askSizeBit, "AAA.asksize");

    ByteBuilder expected = ConfigBytes("SPREAD");
    expected.U32(2).U32(2);
    expected.U32(R::askSizeBit).Str("AAA.asksize");
    expected.U32(R::tradePriceBit).Str("AAA.trade - BBB.trade");
    expected.U32(1).Str("AAA").U32(0).U32(0).U32(500);
    const std::vector<std::uint8_t> stored = Store(symbol);
    EXPECT_EQ(stored, expected.bytes);

    CFormulaSymbol loaded;
    Load(loaded, stored);
    EXPECT_EQ(loaded.tsSymbol, "SPREAD");
    EXPECT_EQ(loaded.GetTexts(), symbol.GetTexts());
    EXPECT_EQ(loaded.formulaMode, 1u);
    EXPECT_EQ(loaded.commonText, "AAA");
    EXPECT_EQ(loaded.formulaActive, 0u);
    EXPECT_EQ(loaded.calcMode, 0u);
    EXPECT_EQ(loaded.periodMs, 500u);
    std::map<std::string, std::string> components;
    loaded.GetComponentSymbols(components);
    EXPECT_EQ(components.size(), 2u);
}

TEST_F(FormulaSymbolTest, CommonFormIsStoredAsItsTextAlone)
{
    CFormulaSymbol symbol;
    symbol.tsSymbol = "SUM";
    symbol.commonText = "AAA + BBB";
    symbol.AddFormula(CFormulaSymbol::kCommonFormulaKey, "AAA + BBB");

    ByteBuilder expected = ConfigBytes("SUM");
    expected.U32(2).U32(0).U32(0).Str("AAA + BBB").U32(1).U32(1).U32(1000);
    const std::vector<std::uint8_t> stored = Store(symbol);
    EXPECT_EQ(stored, expected.bytes);

    CFormulaSymbol loaded;
    Load(loaded, stored);
    EXPECT_EQ(loaded.GetTexts(), (std::map<std::uint32_t, std::string>{{CFormulaSymbol::kCommonFormulaKey, "AAA + BBB"}}));
    ASSERT_NE(loaded.GetFormula(CFormulaSymbol::kCommonFormulaKey), nullptr);
    EXPECT_TRUE(loaded.GetFormula(CFormulaSymbol::kCommonFormulaKey)->IsCompiled());
}

TEST_F(FormulaSymbolTest, VersionOneFormKeepsTheCalculationDefaults)
{
    ByteBuilder bytes = ConfigBytes("OLD");
    bytes.U32(1).U32(0).U32(0).Str("AAA * 2");
    CFormulaSymbol loaded;
    loaded.calcMode = 1;
    Load(loaded, bytes.bytes);
    EXPECT_EQ(loaded.formulaActive, 1u);
    EXPECT_EQ(loaded.calcMode, 1u);
    EXPECT_EQ(loaded.periodMs, 1000u);
    EXPECT_EQ(loaded.GetFormulaText(CFormulaSymbol::kCommonFormulaKey), "AAA * 2");
    // Written again in the current form.
    EXPECT_EQ(loaded.recordVersion, 2u);
}

TEST_F(FormulaSymbolTest, AShortFormThrows)
{
    ByteBuilder bytes = ConfigBytes("CUT");
    bytes.U32(2).U32(5).U32(R::askBit).Str("AAA.ask");
    CFormulaSymbol loaded;
    CArchive ar(bytes.bytes.data(), bytes.bytes.size());
    EXPECT_THROW(loaded.Serialize(ar), CArchiveException);
}

}  // namespace

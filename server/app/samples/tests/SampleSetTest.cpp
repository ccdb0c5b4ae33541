// The sample symbol set as the build wrote it, opened as the server opens a symbol set.
#include "server/app/samples/SampleSet.h"

#include "framework/afx/Document.h"
#include "framework/afx/MessageBox.h"
#include "framework/testing/TestFolder.h"
#include "server/app/symbolsheet/SecurityTypeTable.h"
#include "server/symbols/document/QuoriantRTDoc.h"
#include "server/symbols/tables/BrackenfoldArrayTemplate.h"
#include "server/symbols/tables/VendorCategory.h"
#include "server/symbols/formulas/tests/CompositeBench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class SampleSet : public testing::Test {
protected:
    void SetUp() override
    {
        // The fake library computes the formula's references, so a component missing from the
        // set would show in the load's report.
        formulatest::InstallFormulaLibrary();
        afx::SetMessageBoxHandler([this](const std::string& text, unsigned) {
            boxes.push_back(text);
            return afx::kIdOk;
        });
    }
    void TearDown() override { afx::SetMessageBoxHandler(nullptr); }

    static std::unique_ptr<CQuoriantRTDoc> MakeDocument()
    {
        SDocumentServices services;
        services.installPath = [] { return std::string(ZORV_SAMPLE_INSTALL_FOLDER); };
        services.setCurrentDirectory = [](const std::string&) { return true; };
        return std::make_unique<CQuoriantRTDoc>(std::move(services));
    }

    std::vector<std::string> boxes;
};

TEST_F(SampleSet, OpensWithItsSymbolsTemplatesAndACompleteComposite)
{
    auto document = MakeDocument();
    ASSERT_TRUE(document->OpenDocumentFile(ZORV_SAMPLE_SET));
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    std::vector<std::string> names;
    document->GetSymbolNames(&names);
    EXPECT_EQ(names, (std::vector<std::string>{"AAPL", "ES 202612", "IBM", "MSFT"}));
    for (const CSymbolConfig& symbol : document->GetSymbols()) {
        EXPECT_EQ(symbol.collectionTemplate.name, "Stock") << symbol.tsSymbol;
        EXPECT_EQ(symbol.contract.currency, "USD") << symbol.tsSymbol;
        EXPECT_EQ(symbol.contract.exchange, symbol.contract.secType == "FUT" ? "GLOBEX" : "SMART") << symbol.tsSymbol;
    }

    CFormulaSymbol* composite = nullptr;
    ASSERT_EQ(document->GetFormulaEngine().GetSymbolCount(), 1);
    ASSERT_TRUE(document->GetFormulaEngine().LookupSymbol(CSampleSet::kCompositeName, composite));
    EXPECT_EQ(composite->GetFormulaText(CFormulaSymbol::kCommonFormulaKey), CSampleSet::kCompositeFormula);
    std::map<std::string, std::string> components;
    composite->GetComponentSymbols(components);
    EXPECT_EQ(components.size(), 3u);
    for (const auto& component : components) {
        CSymbolConfig found;
        EXPECT_TRUE(document->GetSymbol(component.first, found)) << component.first;
    }
}

// The symbol sheet takes a symbol's contract type from its category code alone: each sample
// symbol carries the code of a shipped category that the sheet reads as its contract's type.
TEST_F(SampleSet, EachSymbolCarriesTheCategoryOfItsContractType)
{
    auto document = MakeDocument();
    ASSERT_TRUE(document->OpenDocumentFile(ZORV_SAMPLE_SET));
    const CBrackenfoldArrayTemplate<CVendorCategory> categories(ZORV_SAMPLE_INSTALL_FOLDER);
    ASSERT_TRUE(boxes.empty()) << boxes.front();
    std::map<std::string, std::uint32_t> codes;
    for (const CSymbolConfig& symbol : document->GetSymbols()) {
        SCOPED_TRACE(symbol.tsSymbol);
        codes[symbol.contract.secType] = symbol.securityTypeCode;
        const auto row = CSecurityTypeTable::FindByCode(symbol.securityTypeCode);
        ASSERT_TRUE(row.has_value()) << symbol.securityTypeCode;
        EXPECT_EQ(row->typeText, symbol.contract.secType);
        bool shipped = false;
        for (const CVendorCategory& category : categories.items) {
            shipped |= category.code == symbol.securityTypeCode && category.name == symbol.securityTypeName;
        }
        EXPECT_TRUE(shipped) << symbol.securityTypeName;
    }
    EXPECT_EQ(codes, (std::map<std::string, std::uint32_t>{{"FUT", 0u}, {"STK", 2u}}));
}

TEST_F(SampleSet, IsWrittenTheSameEveryTime)
{
    const std::filesystem::path folder = test_folder::Make("app_samples_tests");
    ASSERT_FALSE(folder.empty());
    const std::string again = (folder / CSampleSet::kFileName).string();
    std::string error;
    ASSERT_TRUE(CSampleSet::Write(ZORV_SAMPLE_INSTALL_FOLDER, again, error)) << error;
    std::vector<std::uint8_t> built;
    std::vector<std::uint8_t> written;
    ASSERT_TRUE(CDocument::ReadFileBytes(ZORV_SAMPLE_SET, built));
    ASSERT_TRUE(CDocument::ReadFileBytes(again, written));
    EXPECT_EQ(built, written);
    test_folder::Remove(folder);
}

}  // namespace

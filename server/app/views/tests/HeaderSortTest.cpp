// The header-click sort of the quote views and its sort mark.
#include "server/app/views/HeaderSort.h"
#include "server/symbols/document/tests/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

class HeaderSortTest : public DocumentFixture {
protected:
    void AddSymbols()
    {
        ASSERT_TRUE(doc->AddSymbol(Symbol("B", "y")));
        ASSERT_TRUE(doc->AddSymbol(Symbol("A", "z")));
        ASSERT_TRUE(doc->AddSymbol(Symbol("C", "x")));
    }
    std::string Names()
    {
        std::string names;
        for (const CSymbolConfig& config : doc->GetSymbols()) {
            names += config.tsSymbol;
        }
        return names;
    }
};

TEST_F(HeaderSortTest, TwoClicksSortDescendingThenAscending)
{
    AddSymbols();
    doc->options.m_sortDirection = 1;
    CHeaderSort sort(EViewKind::quotes, doc.get());
    EXPECT_EQ(sort.GetMark(), 0);
    EXPECT_TRUE(sort.OnHeaderClick(0));
    EXPECT_EQ(Names(), "CBA");
    EXPECT_EQ(sort.GetMark(), 1);
    EXPECT_TRUE(sort.OnHeaderClick(0));
    EXPECT_EQ(Names(), "ABC");
    EXPECT_EQ(sort.GetMark(), 0);
}

TEST_F(HeaderSortTest, WithoutTheSortOptionTheVendorSymbolSorts)
{
    AddSymbols();
    doc->options.m_sortDirection = 0;
    CHeaderSort sort(EViewKind::quotes, doc.get());
    EXPECT_TRUE(sort.OnHeaderClick(0));
    EXPECT_EQ(Names(), "ABC");  // vendor z, y, x: descending
    EXPECT_FALSE(sort.OnHeaderClick(1));
    EXPECT_EQ(sort.GetMark(), 1);
}

TEST_F(HeaderSortTest, RefusedSortLeavesTheMarkAsItWas)
{
    AddSymbols();
    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(Symbol("A", "z"), done));
    CHeaderSort sort(EViewKind::quotes, doc.get());
    EXPECT_FALSE(sort.OnHeaderClick(0));
    EXPECT_EQ(sort.GetMark(), 0);
    EXPECT_EQ(Names(), "BAC");
    CHeaderSort none(EViewKind::quotes, nullptr);
    EXPECT_FALSE(none.OnHeaderClick(0));
}

TEST_F(HeaderSortTest, CompositeViewStartsMarkedSoItsFirstClickAscends)
{
    for (const char* name : {"M", "Z", "A"}) {
        auto symbol = std::make_unique<CFormulaSymbol>();
        symbol->tsSymbol = name;
        ASSERT_TRUE(doc->GetFormulaEngine().AddSymbol(std::move(symbol)));
    }
    CHeaderSort sort(EViewKind::composite, doc.get());
    EXPECT_EQ(sort.GetMark(), 2);
    EXPECT_TRUE(sort.OnHeaderClick(0));
    EXPECT_EQ(doc->GetFormulaEngine().GetNames(), (std::vector<std::string>{"A", "M", "Z"}));
    EXPECT_EQ(sort.GetMark(), 0);
}

}  // namespace

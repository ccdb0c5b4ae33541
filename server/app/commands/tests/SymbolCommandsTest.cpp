// The quotes view's symbol commands: refusals, renames and their warnings.
#include "server/app/commands/SymbolCommands.h"
#include "server/app/commands/tests/CommandFixture.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class SymbolCommandsTest : public CommandFixture {
protected:
    CFakeSymbolSheet sheet;
    CSymbolCommands Commands() { return CSymbolCommands(*doc, sheet, refresh); }
};

TEST_F(SymbolCommandsTest, EditRefusalsLeaveTheDocumentUnchanged)
{
    struct Case {
        const char* name;
        const char* vendor;
        Texts boxes;
    };
    const Case cases[] = {
        {"BBB", "AAA.V", {"The symbol BBB is empty or already defined!"}},  // another symbol's name
        {"SUM", "AAA.V", {"The symbol SUM is empty or already defined!"}},  // a composite's name
        {"", "AAA.V", {"The symbol  is empty or already defined!"}},
        {"NEW", "", {"The symbol NEW is empty or already defined!"}},
        {"AAA", "", {"The symbol AAA is empty or already defined!"}},  // kept name, no vendor symbol
    };
    AddSymbols({"AAA", "BBB"});
    AddComposite("SUM", "BBB * 2");
    for (const Case& c : cases) {
        boxes.clear();
        sheet.answer = [&](CSymbolConfig& s) {
            s.tsSymbol = c.name;
            s.vendorSymbol = c.vendor;
            return true;
        };
        Commands().OnEditSymbol(0, 1);
        EXPECT_EQ(boxes, c.boxes) << c.name;
        EXPECT_EQ(Names(), "AAA,BBB");
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(refresh.quoteRows.empty());
    }
}

TEST_F(SymbolCommandsTest, EditOfACollectedSymbolIsRefusedBeforeTheSheet)
{
    AddSymbols({"AAA"});
    Collect("AAA");
    Commands().OnEditSymbol(0, 1);
    EXPECT_EQ(sheet.calls, 0);
    EXPECT_EQ(boxes, Texts{"Please stop data collection for selected symbol!"});
}

TEST_F(SymbolCommandsTest, EditWithTheSameNameMarksModifiedOnlyWhenSomethingChanged)
{
    AddSymbols({"AAA"});
    sheet.answer = [](CSymbolConfig&) { return true; };
    Commands().OnEditSymbol(0, 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(refresh.quoteRows, std::vector<int>{1});

    sheet.answer = [](CSymbolConfig& s) {
        s.vendorSymbol = "OTHER";
        return true;
    };
    Commands().OnEditSymbol(0, 1);
    EXPECT_TRUE(doc->IsModified());
    CSymbolConfig stored;
    ASSERT_TRUE(doc->GetSymbol("AAA", stored));
    EXPECT_EQ(stored.vendorSymbol, "OTHER");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SymbolCommandsTest, RenameWarnsOfDependentCompositesAndMovesTheIndex)
{
    AddSymbols({"AAA", "BBB"});
    AddComposite("SUM", "AAA + BBB");
    sheet.answer = [](CSymbolConfig& s) {
        s.tsSymbol = "ZZZ";
        return true;
    };
    Commands().OnEditSymbol(0, 1);
    EXPECT_EQ(boxes, Texts{"The symbol AAA is used by following custom/calculated symbols:\r\nSUM\r\n"
                           "Please correct them to use updated symbol!"});
    EXPECT_EQ(Names(), "ZZZ,BBB");
    EXPECT_FALSE(doc->IsSymbolNameFree("ZZZ"));
    EXPECT_TRUE(doc->IsSymbolNameFree("AAA"));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SymbolCommandsTest, AddAndCopyCheckTheNewNameAndUpdateTheViews)
{
    AddSymbols({"AAA"});
    sheet.answer = [](CSymbolConfig& s) {
        s.tsSymbol = "AAA";
        s.vendorSymbol = "X";
        return true;
    };
    Commands().OnAddSymbol();
    EXPECT_EQ(boxes, Texts{"The symbol AAA is empty or already defined!"});
    EXPECT_EQ(view.updates, 0);

    boxes.clear();
    sheet.answer = [](CSymbolConfig& s) {
        s.tsSymbol = "AAA2";
        return true;
    };
    Commands().OnCopySymbol(0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Names(), "AAA,AAA2");
    CSymbolConfig copy;
    ASSERT_TRUE(doc->GetSymbol("AAA2", copy));
    EXPECT_EQ(copy.vendorSymbol, "AAA.V");
    EXPECT_EQ(view.updates, 1);
    EXPECT_TRUE(doc->IsModified());

    sheet.answer = [](CSymbolConfig&) { return false; };
    Commands().OnAddSymbol();
    Commands().OnCopySymbol(5);  // no such row: no sheet
    EXPECT_EQ(sheet.calls, 3);
    EXPECT_EQ(Names(), "AAA,AAA2");
}

TEST_F(SymbolCommandsTest, DeleteAsksWarnsAndStillDeletesAUsedSymbol)
{
    AddSymbols({"AAA", "BBB"});
    AddComposite("SUM", "AAA * 2");
    answers = {afx::kIdNo};
    Commands().OnDeleteSymbol(0);
    EXPECT_EQ(Names(), "AAA,BBB");

    boxes.clear();
    Commands().OnDeleteSymbol(0);
    EXPECT_EQ(boxes, (Texts{"Do you want to delete the symbol AAA ?",
                            "The symbol AAA is used by following custom/calculated symbols:\r\nSUM\r\n"
                            "Please correct them to use updated symbol!"}));
    EXPECT_EQ(Names(), "BBB");
    EXPECT_EQ(view.updates, 1);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SymbolCommandsTest, DeleteOfACollectedSymbolIsRefused)
{
    AddSymbols({"AAA"});
    Collect("AAA");
    Commands().OnDeleteSymbol(0);
    EXPECT_EQ(boxes, Texts{"Please stop the data collection for AAA before deleting!"});
    EXPECT_EQ(Names(), "AAA");
}

}  // namespace

// The composite quotes view's commands.
#include "server/app/commands/CompositeCommands.h"
#include "server/app/commands/tests/CommandFixture.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class CompositeCommandsTest : public CommandFixture {
protected:
    CFakeCompositeSheet sheet;
    CCompositeCommands Commands() { return CCompositeCommands(*doc, sheet); }
    std::vector<std::string> Composites() { return doc->GetFormulaEngine().GetNames(); }
    // The sheet names the composite with each answer in turn, then cancels.
    void Answer(std::vector<std::string> names)
    {
        sheet.answer = [names, i = std::size_t(0)](CFormulaSymbol& s) mutable {
            if (i == names.size()) {
                return false;
            }
            s.tsSymbol = names[i++];
            return true;
        };
    }
};

TEST_F(CompositeCommandsTest, AddReopensTheSheetUntilTheNameIsFree)
{
    AddSymbols({"AAA"});
    AddComposite("SUM", "AAA * 2");
    Answer({"AAA", "SUM", "NEW"});
    Commands().OnAddCompositeSymbol();
    EXPECT_EQ(boxes, (Texts{"The symbol AAA is already defined. Please type unique symbol!",
                            "The symbol SUM is already defined. Please type unique symbol!"}));
    EXPECT_EQ(sheet.calls, 3);
    EXPECT_EQ(sheet.offered, Texts{"AAA"});
    EXPECT_EQ(Composites(), (Texts{"SUM", "NEW"}));
    EXPECT_EQ(view.updates, 1);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(CompositeCommandsTest, CancelOrAnEmptyNameChangesNothing)
{
    Answer({"SUM"});
    sheet.answer = [](CFormulaSymbol&) { return false; };
    Commands().OnAddCompositeSymbol();
    Answer({""});
    Commands().OnAddCompositeSymbol();
    EXPECT_TRUE(Composites().empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(CompositeCommandsTest, CommandsOnACollectedCompositeAreRefused)
{
    AddSymbols({"AAA"});
    AddComposite("SUM", "AAA * 2");
    Collect("AAA");
    Commands().OnEditCompositeSymbol(0);
    Commands().OnCopyCompositeSymbol(0);
    Commands().OnDeleteCompositeSymbol(0);
    EXPECT_EQ(boxes, (Texts{"Please stop data collection before editing of symbol!",
                            "Please stop data collection before adding of new symbol!",
                            "Please stop data collection before deleting of symbol!"}));
    EXPECT_EQ(sheet.calls, 0);
    EXPECT_EQ(Composites(), Texts{"SUM"});
}

TEST_F(CompositeCommandsTest, EditReplacesInPlaceOrRenamesAtTheSamePosition)
{
    AddSymbols({"AAA"});
    AddComposite("ONE", "AAA * 1");
    AddComposite("TWO", "AAA * 2");
    AddComposite("THREE", "AAA * 3");
    sheet.answer = [](CFormulaSymbol& s) {
        s.periodMs = 5000;
        return true;
    };
    Commands().OnEditCompositeSymbol(1);
    CFormulaSymbol* two = nullptr;
    ASSERT_TRUE(doc->GetFormulaEngine().LookupSymbol("TWO", two));
    EXPECT_EQ(two->periodMs, 5000u);

    Answer({"ONE", "DEUX"});
    Commands().OnEditCompositeSymbol(1);
    EXPECT_EQ(boxes, Texts{"The symbol ONE is already defined. Please type unique symbol!"});
    EXPECT_EQ(Composites(), (Texts{"ONE", "DEUX", "THREE"}));
    CFormulaSymbol* deux = nullptr;
    ASSERT_TRUE(doc->GetFormulaEngine().LookupSymbol("DEUX", deux));
    EXPECT_EQ(deux->GetFormulaText(CFormulaSymbol::kCommonFormulaKey), "AAA * 2");
    EXPECT_EQ(view.updates, 2);
}

TEST_F(CompositeCommandsTest, CopyStartsFromTheStoredCompositeAndDeleteAsks)
{
    AddSymbols({"AAA"});
    AddComposite("SUM", "AAA * 2");
    Answer({"SUM2"});
    Commands().OnCopyCompositeSymbol(0);
    ASSERT_EQ(Composites(), (Texts{"SUM", "SUM2"}));
    CFormulaSymbol* copy = nullptr;
    ASSERT_TRUE(doc->GetFormulaEngine().LookupSymbol("SUM2", copy));
    EXPECT_EQ(copy->GetFormulaText(CFormulaSymbol::kCommonFormulaKey), "AAA * 2");

    answers = {afx::kIdNo};
    Commands().OnDeleteCompositeSymbol(0);
    EXPECT_EQ(Composites().size(), 2u);
    Commands().OnDeleteCompositeSymbol(0);
    EXPECT_EQ(Composites(), Texts{"SUM2"});
    EXPECT_EQ(boxes, (Texts{"Do you want to delete the symbol SUM ?", "Do you want to delete the symbol SUM ?"}));
}

}  // namespace

// The templates view's commands: duplicate names, templates in use, and the saved table.
#include "server/app/commands/TemplateCommands.h"
#include "server/app/commands/tests/CommandFixture.h"

#include "framework/afx/Document.h"
#include "server/symbols/tables/BrackenfoldArrayTemplate.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class TemplateCommandsTest : public CommandFixture {
protected:
    CFakeTemplateDialog dialog;
    CTemplateCommands Commands() { return CTemplateCommands(*doc, dialog, refresh); }
    void Name(const std::string& name)
    {
        dialog.answer = [name](CCollectionTemplate& t) {
            t.name = name;
            return true;
        };
    }
    // The template names the table's file holds now.
    Texts Saved()
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(CDocument::ReadFileBytes(PathOf("user/zorv.itb"), bytes));
        std::vector<CCollectionTemplate> read;
        brackenfold::LoadRecords(bytes.data(), bytes.size(), read);
        Texts names;
        for (const CCollectionTemplate& t : read) {
            names.push_back(t.name);
        }
        return names;
    }
};

TEST_F(TemplateCommandsTest, AddRefusesAnExistingNameAndSavesANewOne)
{
    Name("Stock");
    Commands().OnAddTemplate();
    EXPECT_EQ(boxes, Texts{"Template Stock already exists!"});
    EXPECT_EQ(doc->GetTemplates().GetCount(), 1);

    Name("stock");  // names compare exactly
    Commands().OnAddTemplate();
    EXPECT_EQ(Saved(), (Texts{"Stock", "stock"}));
    EXPECT_EQ(view.updates, 1);
}

TEST_F(TemplateCommandsTest, CopyStartsFromTheTemplateAtTheRow)
{
    Name("Copy");
    Commands().OnCopyTemplate(0);
    ASSERT_EQ(doc->GetTemplates().GetCount(), 2);
    EXPECT_EQ(doc->GetTemplates()[1].GetLinkCount(), doc->GetTemplates()[0].GetLinkCount());
    EXPECT_EQ(Saved(), (Texts{"Stock", "Copy"}));
}

TEST_F(TemplateCommandsTest, EditKeepsItsOwnNameAndRefreshesItsRow)
{
    Name("Other");
    Commands().OnCopyTemplate(0);
    Name("Stock");
    Commands().OnEditTemplate(0);  // its own name is no clash
    EXPECT_TRUE(boxes.empty());
    Name("Other");
    Commands().OnEditTemplate(0);
    EXPECT_EQ(boxes, Texts{"Template Other already exists!"});
    Name("Equity");
    Commands().OnEditTemplate(0);
    EXPECT_EQ(Saved(), (Texts{"Equity", "Other"}));
    EXPECT_EQ(refresh.templateRows, (std::vector<int>{0, 0}));
}

TEST_F(TemplateCommandsTest, TemplateOfACollectedSymbolCannotChange)
{
    AddSymbols({"AAA"});
    Collect("AAA");
    Commands().OnEditTemplate(0);
    Commands().OnDeleteTemplate(0);
    EXPECT_EQ(boxes, (Texts{"The collection template Stock is used by already started AAA !",
                            "The collection template Stock is used by already started AAA !"}));
    EXPECT_EQ(dialog.calls, 0);
    EXPECT_EQ(doc->GetTemplates().GetCount(), 1);
}

TEST_F(TemplateCommandsTest, DeleteAsksThenRemovesAndSaves)
{
    answers = {afx::kIdNo};
    Commands().OnDeleteTemplate(0);
    EXPECT_EQ(doc->GetTemplates().GetCount(), 1);
    Commands().OnDeleteTemplate(0);
    EXPECT_EQ(boxes, (Texts{"Do you want to delete the Collection template Stock ?",
                            "Do you want to delete the Collection template Stock ?"}));
    EXPECT_EQ(doc->GetTemplates().GetCount(), 0);
    EXPECT_TRUE(Saved().empty());
    Commands().OnDeleteTemplate(0);  // no row left
    EXPECT_EQ(boxes.size(), 2u);
}

}  // namespace

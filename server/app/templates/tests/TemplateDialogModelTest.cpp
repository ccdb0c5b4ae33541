// What the collection template dialog shows of a template and stores back.
#include "server/app/dialogs/tests/MessageBoxRecorder.h"
#include "server/app/templates/TemplateDialogModel.h"
#include "server/app/templates/tests/TemplateLinks.h"

#include <gtest/gtest.h>

namespace {

using Links = TemplateLinks;

std::size_t RowOf(std::uint32_t field)
{
    const auto& rows = CTemplateDialogModel::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].tsField == field) {
            return i;
        }
    }
    ADD_FAILURE() << "no row for " << field;
    return 0;
}

TEST(TemplateDialogModel, LoadShowsEachLinkInItsRow)
{
    struct Case {
        const char* what;
        Links links;
        std::uint32_t field;    // the row looked at
        bool checked;
        std::int32_t tickKind;  // its selection
    };
    const Case cases[] = {
        {"empty template", {}, 8192, false, -1},
        {"ask fed by ask", {{2, 8192}}, 8192, true, 2},
        {"previous close fed by its own tick kind", {{9, 256}}, 256, true, 9},
        // Only the previous day's close list offers tick kind 9: the row is checked, unselected.
        {"tick kind the list lacks", {{9, 16384}}, 16384, true, -1},
        {"net change kept as loaded", {{4, 128}}, 128, true, 4},
        {"a field without a row", {{3, 8}}, 8192, false, -1},
    };
    for (const Case& c : cases) {
        CTemplateDialogModel model;
        model.Load(MakeTemplate("T", c.links));
        EXPECT_EQ(model.name, "T") << c.what;
        const auto& row = model.rows[RowOf(c.field)];
        EXPECT_EQ(row.checked, c.checked) << c.what;
        EXPECT_EQ(row.tickKind, c.tickKind) << c.what;
    }
}

TEST(TemplateDialogModel, StoreWritesCheckedRowsWithASelection)
{
    struct Choice {
        std::uint32_t field;
        bool checked;
        std::int32_t tickKind;
    };
    struct Case {
        const char* what;
        std::vector<Choice> choices;
        Links stored;
    };
    const Case cases[] = {
        {"nothing checked", {}, {}},
        {"ask and bid", {{8192, true, 2}, {16384, true, 1}}, {{2, 8192}, {1, 16384}}},
        // Stored in the order ask, bid: bid comes later and keeps tick kind 1.
        {"ask and bid on the same tick kind", {{8192, true, 1}, {16384, true, 1}}, {{1, 16384}}},
        // Trade price comes after the sizes: it keeps tick kind 3 over ask size.
        {"ask size and trade price share", {{32768, true, 3}, {2, true, 3}}, {{3, 32768}}},
        {"checked without a selection", {{4096, true, -1}}, {}},
        {"selected but unchecked", {{4096, false, 6}}, {}},
        {"previous close and net change", {{256, true, 9}, {128, true, 4}}, {{9, 256}, {4, 128}}},
    };
    for (const Case& c : cases) {
        CTemplateDialogModel model;
        model.name = "Stored";
        for (const Choice& choice : c.choices) {
            model.rows[RowOf(choice.field)] = {choice.checked, choice.tickKind};
        }
        CCollectionTemplate target = MakeTemplate("Old", {{0, 4}, {14, 1024}});
        model.Store(target);
        EXPECT_EQ(target.name, "Stored") << c.what;
        EXPECT_EQ(LinksOf(target), c.stored) << c.what;
    }
}

TEST(TemplateDialogModel, LoadThenStoreKeepsEveryLinkARowOffers)
{
    const Links links = {{4, 32768}, {5, 32}, {8, 16}, {2, 8192}, {1, 16384}, {14, 1024},
                         {6, 4096},  {7, 2048}, {3, 2}, {0, 4},     {9, 256}};
    CTemplateDialogModel model;
    model.Load(MakeTemplate("All", links));
    CCollectionTemplate target;
    model.Store(target);
    EXPECT_EQ(target.name, "All");
    EXPECT_EQ(LinksOf(target), links);
}

TEST(TemplateDialogModel, ListsOfferTheTickKindsAndOnlyOneListThePreviousClose)
{
    for (const auto& row : CTemplateDialogModel::Rows()) {
        const auto fields = CTemplateDialogModel::VendorFields(row.listId);
        const bool previous = fields.back().tickKind == 9;
        EXPECT_EQ(previous, row.listId == CTemplateDialogModel::kPrevDayCloseList) << row.listId;
        EXPECT_EQ(fields.size(), previous ? 11u : 10u) << row.listId;
    }
}

TEST(TemplateDialogModel, OkRefusesAnEmptyName)
{
    const struct {
        const char* name;
        bool closes;
        std::vector<std::string> boxes;
    } cases[] = {
        {"", false, {"Template name field is empty!"}},
        {"ES ticks", true, {}},
        {" ", true, {}},
    };
    for (const auto& c : cases) {
        CMessageBoxRecorder recorder;
        EXPECT_EQ(CTemplateDialogModel::CheckOk(c.name), c.closes) << '"' << c.name << '"';
        EXPECT_EQ(recorder.Texts(), c.boxes) << '"' << c.name << '"';
    }
}

}  // namespace

// "Select symbols": its rows' order after header clicks and the positions it picks.
#include "server/app/download/SymbolChooserList.h"

#include <gtest/gtest.h>

namespace {

CSymbolChooserList List(std::initializer_list<std::array<const char*, 2>> rows)
{
    CSymbolChooserList list;
    std::uint32_t position = 0;
    for (const auto& r : rows) {
        CSymbolChooserList::Row row;
        row.texts = {r[0], r[1], "", "", ""};
        row.position = position++;
        list.Add(row);
    }
    return list;
}

std::vector<std::uint32_t> Order(const CSymbolChooserList& list)
{
    std::vector<std::uint32_t> order;
    for (const auto& row : list.Rows()) order.push_back(row.position);
    return order;
}

TEST(SymbolChooserList, HeaderClicksSortAscendingThenDescendingAndAnotherColumnAscending)
{
    CSymbolChooserList list = List({{"MSFT", "B"}, {"AAPL", "C"}, {"ibm", "A"}, {"IBM", "A"}});
    list.OnHeaderClick(0);
    EXPECT_EQ(Order(list), (std::vector<std::uint32_t>{1, 3, 0, 2}));  // case-sensitive: upper case first
    EXPECT_TRUE(list.Ascending());
    list.OnHeaderClick(0);
    EXPECT_EQ(Order(list), (std::vector<std::uint32_t>{2, 0, 3, 1}));
    EXPECT_FALSE(list.Ascending());
    list.OnHeaderClick(1);
    EXPECT_TRUE(list.Ascending());
    EXPECT_EQ(list.SortedColumn(), 1);
    EXPECT_EQ(list.Rows().front().texts[1], "A");
    EXPECT_EQ(list.Rows().back().texts[1], "C");
}

TEST(SymbolChooserList, EqualTextsKeepTheirOrderAndAMissingColumnIsRefused)
{
    CSymbolChooserList list = List({{"X", ""}, {"X", ""}, {"X", ""}, {"X", ""}, {"X", ""}});
    EXPECT_TRUE(list.SortListItems(0, true, 0, -1));
    EXPECT_EQ(Order(list), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(list.SortListItems(5, true, 0, -1));
    EXPECT_FALSE(list.SortListItems(-1, true, 0, -1));
    CSymbolChooserList empty;
    EXPECT_TRUE(empty.SortListItems(0, true, 0, -1));
}

TEST(SymbolChooserList, SortsLargerListsCompletely)
{
    CSymbolChooserList list;
    for (std::uint32_t i = 0; i < 200; ++i) {
        CSymbolChooserList::Row row;
        row.texts[0] = std::to_string((i * 7919) % 200 + 1000);
        row.position = i;
        list.Add(row);
    }
    list.SortListItems(0, false, 0, -1);
    for (std::size_t i = 1; i < list.Rows().size(); ++i) {
        EXPECT_GE(list.Rows()[i - 1].texts[0], list.Rows()[i].texts[0]);
    }
}

TEST(SymbolChooserList, PicksSelectedRowsInListOrder)
{
    CSymbolChooserList list = List({{"C", ""}, {"A", ""}, {"B", ""}});
    EXPECT_TRUE(list.PickedPositions().empty());
    list.Rows()[0].selected = true;
    list.Rows()[2].selected = true;
    list.OnHeaderClick(0);  // A B C: the selection travels with its rows
    EXPECT_EQ(list.PickedPositions(), (std::vector<std::uint32_t>{2, 0}));
    list.SelectAll();
    EXPECT_EQ(list.PickedPositions(), (std::vector<std::uint32_t>{1, 2, 0}));
}

}  // namespace

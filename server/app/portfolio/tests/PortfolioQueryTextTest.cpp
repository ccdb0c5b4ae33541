// The query texts: the filter's four forms, masks that could change the query refused, and
// the whole-list walk.
#include "server/app/portfolio/ImportFilterRules.h"
#include "server/app/portfolio/PortfolioQueryText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

TEST(PortfolioQueryText, TheFilterGivesOneOfFourForms)
{
    struct Case {
        const char* mask;
        int category;
        const char* text;
    };
    const Case cases[] = {
        {"*", CPortfolioQueryText::kAllCategories, "REQUEST 31,17,190 FROM SYMBOL_LIST"},
        {"*", 2, "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 190=\"2\""},
        {"MS", CPortfolioQueryText::kAllCategories, "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 31=\"MS\" AND 258=\"0\""},
        {"MS", 12, "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 190=\"12\" AND 31=\"MS\" AND 258=\"0\""},
        // Only a mask of exactly "*" stands for every symbol.
        {"M*", 0, "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 190=\"0\" AND 31=\"M*\" AND 258=\"0\""},
        {"", CPortfolioQueryText::kAllCategories, "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 31=\"\" AND 258=\"0\""},
        {"*", -1, "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 190=\"-1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " / " + std::to_string(c.category));
        EXPECT_EQ(CPortfolioQueryText::Filtered(c.mask, c.category), std::optional<std::string>(c.text));
        EXPECT_EQ(CImportFilterRules::CheckMask(c.mask), std::nullopt);
    }
}

TEST(PortfolioQueryText, AMaskThatCouldEndItsValueEarlyIsRefused)
{
    const std::string masks[] = {
        "MS\" OR 31=\"",     // would widen the query to every symbol
        "\"",                // the quote alone
        "A\"\"B",            // doubled quotes
        "MS\n",              // a line end
        std::string("M\0S", 3),
        "\t",
        "M\x7F",
    };
    for (const std::string& mask : masks) {
        SCOPED_TRACE(mask);
        for (int category : {CPortfolioQueryText::kAllCategories, 2}) {
            EXPECT_EQ(CPortfolioQueryText::Filtered(mask, category), std::nullopt);
        }
        EXPECT_EQ(CImportFilterRules::CheckMask(mask), std::optional<std::string>(CImportFilterRules::kMaskRefused));
    }
    // Letters of the machine's code page beyond ASCII are symbols' letters, not controls.
    EXPECT_NE(CPortfolioQueryText::Filtered("\xC4\xD6", 2), std::nullopt);
}

TEST(PortfolioQueryText, TheWholeListAsksEveryCategoryAndFirstCharacterButTheQuote)
{
    const std::vector<std::string> texts = CPortfolioQueryText::WholeList();
    // 15 categories, 59 characters from the blank to 'Z' less the quote.
    ASSERT_EQ(texts.size(), 15u * 58u);
    EXPECT_EQ(texts.front(), "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 190=\"0\" AND 31=\" \" AND 258=\"0\"");
    EXPECT_EQ(texts[1], "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 190=\"0\" AND 31=\"!\" AND 258=\"0\"");
    EXPECT_EQ(texts[2], "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 190=\"0\" AND 31=\"#\" AND 258=\"0\"");
    EXPECT_EQ(texts.back(), "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 190=\"14\" AND 31=\"Z\" AND 258=\"0\"");
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());
    for (const std::string& text : texts) {
        EXPECT_EQ(std::count(text.begin(), text.end(), '"'), 6) << text;
    }
    EXPECT_EQ(CPortfolioQueryText::ForCategoryAndFirst(3, '"'), std::nullopt);
}

TEST(ImportFilterRules, TheCategoriesComeInTableOrderThenAll)
{
    std::vector<CSymbolCategory> table(2);
    table[0].id = 2;
    table[0].name = "Stock";
    table[1].id = 0;
    table[1].name = "Future";
    const std::vector<CImportFilterRules::SCategoryItem> items = CImportFilterRules::CategoryItems(table);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "Stock");
    EXPECT_EQ(items[0].id, 2);
    EXPECT_EQ(items[1].name, "Future");
    EXPECT_EQ(items[1].id, 0);
    EXPECT_EQ(items[2].name, "All");
    EXPECT_EQ(items[2].id, -9999);
}

}  // namespace

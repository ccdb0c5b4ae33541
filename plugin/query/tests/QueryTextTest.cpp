#include "plugin/query/QueryText.h"

#include <gtest/gtest.h>

namespace {

TEST(QueryTextTest, SymbolGoesBetweenTheQuotes)
{
    std::u16string text;
    ASSERT_TRUE(QueryText::SymbolQuery(u"MSFT", text));
    EXPECT_TRUE(text == u"REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 31=\"MSFT\"");
}

TEST(QueryTextTest, SymbolsThatCouldBreakTheQueryGetNone)
{
    const std::u16string fixed = u"REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 31=\"\"";
    ASSERT_EQ(fixed.size(), 46u);
    const struct {
        const char* what;
        std::u16string symbol;
        bool ok;
    } cases[] = {
        {"double quote", u"MS\"FT", false},
        {"quote and more", u"X\" OR 31=\"Y", false},
        {"embedded zero", std::u16string(u"MS\0FT", 5), false},
        {"fills the buffer to its terminator", std::u16string(255 - 46, u'A'), true},
        {"one past", std::u16string(256 - 46, u'A'), false},
    };
    for (const auto& c : cases) {
        std::u16string text = u"untouched";
        EXPECT_EQ(QueryText::SymbolQuery(c.symbol, text), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_TRUE(text == u"untouched") << c.what;
        }
    }
}

}  // namespace

#include "server/symbols/tables/datagen/DataFileBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

const char* const kRules =
    "# comment\n"
    "rule | daylight | shift | start | end | hour | since\n"
    "\n"
    "None | no | 0 | - | - | 0 | -\n"
    "US   | yes | 60 | second Sunday March | first Sunday November | 2 | 2007-03-11\n";

const char* const kExchanges =
    "id | name | exchange | rule | utc offset | open | close | kind\n"
    "18 | NYSE | SMART | US | -05:00 | 09:30 | 16:00 | 0\n"
    "54 | HKSE | SEHK | None | +08:00 | 09:30 | 16:00 | 0\n";

CTextTable Rules(const std::string& text = kRules)
{
    return CTextTable("rules.txt", text, CDataFileBuilder::kDaylightColumns);
}

CTextTable Exchanges(const std::string& text)
{
    return CTextTable("exchanges.txt", text, CDataFileBuilder::kExchangeColumns);
}

TEST(DataFileBuilder, ExchangesCarryTheirTimesAndTheirDaylightRule)
{
    const std::vector<CExchange> exchanges = CDataFileBuilder::BuildExchanges(Exchanges(kExchanges), Rules());
    ASSERT_EQ(exchanges.size(), 2u);
    const CExchange& nyse = exchanges[0];
    EXPECT_EQ(nyse.id, 18u);
    EXPECT_EQ(nyse.name, "NYSE");
    EXPECT_EQ(nyse.symbolExchange, "SMART");
    EXPECT_DOUBLE_EQ(nyse.span.m_span, -300.0 / 1440.0);
    EXPECT_DOUBLE_EQ(nyse.time1.m_dt, 570.0 / 1440.0);
    EXPECT_DOUBLE_EQ(nyse.time2.m_dt, 960.0 / 1440.0);
    EXPECT_EQ(nyse.flag, 0u);
    const CExchangeDaylightSavings& us = nyse.daylightSavings;
    EXPECT_EQ(us.name, "US");
    EXPECT_EQ(us.ruleFlags, (std::array<std::int32_t, 3>{1, 1, 1}));
    // shift, the two fixed days, hour, end (week, month, weekday), start, reserved
    EXPECT_EQ(us.ruleValues, (std::array<std::int32_t, 11>{60, 31, 31, 2, 1, 11, 1, 2, 3, 1, 0}));
    EXPECT_EQ(us.date.GetYear(), 2007);
    EXPECT_EQ(us.date.GetMonth(), 3);
    EXPECT_EQ(us.date.GetDay(), 11);

    const CExchangeDaylightSavings& none = exchanges[1].daylightSavings;
    EXPECT_EQ(none.name, "None");
    EXPECT_EQ(none.ruleFlags[0], 0);
    EXPECT_EQ(none.ruleValues, CExchangeDaylightSavings().ruleValues);
    EXPECT_EQ(none.date.m_dt, 0.0);
    EXPECT_DOUBLE_EQ(exchanges[1].span.m_span, 480.0 / 1440.0);
}

TEST(DataFileBuilder, CategoriesAndTemplates)
{
    const CTextTable vendor("v.txt",
                            "code | name | platform category | letter\n"
                            "2 | Stock | 2 | S\n"
                            "14 | Commodity | - | M\n",
                            CDataFileBuilder::kVendorCategoryColumns);
    const std::vector<CVendorCategory> categories = CDataFileBuilder::BuildVendorCategories(vendor);
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].name, "Stock");
    EXPECT_EQ(categories[0].code, 2u);
    EXPECT_EQ(categories[0].platformCategory, 2u);
    EXPECT_EQ(categories[0].letter, 'S');
    EXPECT_EQ(categories[1].platformCategory, 0xFFFFFFFFu);

    const CTextTable templates("t.txt",
                               "template | tick kind | quote field\n"
                               "Stock | Bid | Bid\n"
                               "Forex | Ask | Ask\n"
                               "Stock | Trade session volume | Cum. volume\n",
                               CDataFileBuilder::kTemplateColumns);
    const std::vector<CCollectionTemplate> built = CDataFileBuilder::BuildTemplates(templates);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0].name, "Stock");
    EXPECT_EQ(built[0].GetLinkCount(), 2);
    std::uint32_t field = 0;
    EXPECT_TRUE(built[0].GetTsField(8, field));
    EXPECT_EQ(field, 16u);
    EXPECT_EQ(built[1].name, "Forex");
    EXPECT_TRUE(built[1].GetTsField(2, field));
    EXPECT_EQ(field, 8192u);
}

// A table edited out of shape fails with the table's name and line.
TEST(DataFileBuilder, BadTablesFailNamingTheLine)
{
    struct Case {
        const char* what;
        std::function<void()> build;
        const char* where;
    };
    static const std::string header = "id | name | exchange | rule | utc offset | open | close | kind\n";
    auto exchanges = [&](const std::string& row) {
        return [=] { CDataFileBuilder::BuildExchanges(Exchanges(header + row), Rules()); };
    };
    const Case cases[] = {
        {"wrong header", [] { Exchanges("id | name\n"); }, "exchanges.txt:1:"},
        {"missing header", [] { Exchanges("# only a comment\n"); }, "exchanges.txt: no column header"},
        {"missing cell", exchanges("1 | A | B | US | +00:00 | 09:00 | 10:00\n"), "exchanges.txt:2:"},
        {"bad id", exchanges("x1 | A | B | US | +00:00 | 09:00 | 10:00 | 0\n"), "exchanges.txt:2: id"},
        {"unknown rule", exchanges("1 | A | B | Mars | +00:00 | 09:00 | 10:00 | 0\n"), "exchanges.txt:2: rule"},
        {"bad offset", exchanges("1 | A | B | US | 05:00 | 09:00 | 10:00 | 0\n"), "exchanges.txt:2: utc offset"},
        {"bad time", exchanges("1 | A | B | US | +00:00 | 9:00 | 10:00 | 0\n"), "exchanges.txt:2: open"},
        {"hour 24", exchanges("1 | A | B | US | +00:00 | 09:00 | 24:00 | 0\n"), "exchanges.txt:2: close"},
        {"empty name", exchanges("1 |  | B | US | +00:00 | 09:00 | 10:00 | 0\n"), "exchanges.txt:2: name"},
        {"name twice", exchanges("1 | A | B | US | +00:00 | 09:00 | 10:00 | 0\n2 | A | B | US | +00:00 | 09:00 | 10:00 | 0\n"),
         "exchanges.txt:3:"},
        {"bad transition",
         [] {
             CDataFileBuilder::BuildExchanges(Exchanges(header),
                                              Rules("rule | daylight | shift | start | end | hour | since\n"
                                                    "X | yes | 60 | last Sunday | - | 2 | -\n"));
         },
         "rules.txt:2: start"},
        {"bad date",
         [] {
             CDataFileBuilder::BuildExchanges(Exchanges(header),
                                              Rules("rule | daylight | shift | start | end | hour | since\n"
                                                    "X | yes | 60 | - | - | 2 | 2007-02-30\n"));
         },
         "rules.txt:2: since"},
        {"unknown tick kind",
         [] {
             CDataFileBuilder::BuildTemplates(
                 CTextTable("t.txt", "template | tick kind | quote field\nStock | Last | Trade price\n",
                            CDataFileBuilder::kTemplateColumns));
         },
         "t.txt:2: tick kind"},
        {"long letter",
         [] {
             CDataFileBuilder::BuildVendorCategories(CTextTable(
                 "v.txt", "code | name | platform category | letter\n2 | Stock | 2 | St\n",
                 CDataFileBuilder::kVendorCategoryColumns));
         },
         "v.txt:2: letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.build();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.where, 0), 0u) << error.what();
        }
    }
}

}  // namespace

// The collection list: entries of collected symbols, release by key and name, the no-data
// check and the price callback.
#include "server/symbols/document/tests/DocumentFixture.h"

#include "framework/afx/OleDateTimeSpan.h"

#include <gtest/gtest.h>

namespace {

using CollectionList = DocumentFixture;

TEST_F(CollectionList, RequestAddsOneEntryPerSymbolAndRefusesDuplicates)
{
    int done = 0;
    for (const char* name : {"AAA", "BBB", "CCC"}) {
        ASSERT_TRUE(doc->AddSymbol(Symbol(name, name)));
        EXPECT_TRUE(doc->RequestSymbol(Symbol(name, name), done));
    }
    EXPECT_EQ(doc->GetCollectingCount(), 3);
    done = 0;
    EXPECT_FALSE(doc->RequestSymbol(Symbol("BBB", "BBB"), done));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(doc->GetCollectingCount(), 3);
    EXPECT_FALSE(doc->IsBusy());

    CTradeDataRecordDword quote;
    int count = -1;
    CSymbolConfig bbb = Symbol("BBB", "BBB");
    ASSERT_TRUE(doc->GetCollectedQuote(&bbb, quote, count));
    EXPECT_EQ(quote.m_symbol, "BBB");
    EXPECT_TRUE(quote.m_time == utcNow);
    EXPECT_EQ(quote.m_fieldMask, 0u);
    EXPECT_EQ(count, 0);
    EXPECT_NE(doc->GetQuoteByName("BBB"), nullptr);
    EXPECT_EQ(doc->GetQuoteByName("nope"), nullptr);
}

TEST_F(CollectionList, SharedKeyIsReleasedWholeByAnswerButPerSymbolWhenStarted)
{
    // Two names on one contract share one request key.
    const CSymbolConfig first = Symbol("IBM", "IBM");
    const CSymbolConfig second = Symbol("IBM-2", "IBM");
    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(first, done));
    ASSERT_TRUE(doc->RequestSymbol(second, done));

    doc->SymbolStarted(second, done);
    EXPECT_EQ(doc->GetCollectingCount(), 1);
    EXPECT_TRUE(doc->IsSymbolCollected(first));
    EXPECT_FALSE(doc->IsSymbolCollected(second));

    doc->SymbolStarted(Symbol("OTHER", "OTHER"), done);  // matches nothing
    EXPECT_EQ(doc->GetCollectingCount(), 1);

    ASSERT_TRUE(doc->RequestSymbol(second, done));
    doc->RequestAnswered("IBM", "", 0, "STK", "", "SMART", "USD", 0.0, "");
    EXPECT_EQ(doc->GetCollectingCount(), 0);
}

TEST_F(CollectionList, QuoteRowOfUncollectedSymbolCarriesOnlyItsName)
{
    ASSERT_TRUE(doc->AddSymbol(Symbol("AAA", "AAA")));
    CTradeDataRecordDword row;
    int count = 77;
    EXPECT_TRUE(doc->GetQuoteRow(0, row, count));
    EXPECT_EQ(row.m_symbol, "AAA");
    EXPECT_EQ(count, 77);
    EXPECT_FALSE(doc->GetQuoteRow(1, row, count));
}

TEST_F(CollectionList, NoDataCheckNamesSilentSymbolsInsideTheirWindowOnly)
{
    struct Case {
        const char* name;
        COleDateTime local;
        int silentMinutes;
        bool named;
    };
    const Case cases[] = {
        {"Tuesday 11:00, 61 minutes", COleDateTime(2024, 3, 5, 11, 0, 0), 61, true},
        {"Tuesday 11:00, 59 minutes", COleDateTime(2024, 3, 5, 11, 0, 0), 59, false},
        {"Tuesday 17:00, after the window", COleDateTime(2024, 3, 5, 17, 0, 0), 61, false},
        {"Sunday 11:00", COleDateTime(2024, 3, 3, 11, 0, 0), 61, false},
        {"Tuesday 16:30, window end included", COleDateTime(2024, 3, 5, 16, 30, 0), 61, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc = MakeDocument();
        CSymbolConfig config = Symbol("AAA", "AAA");
        config.reconnect.enabled = 1;
        config.reconnect.minutes = 60;
        config.reconnect.fromTime = COleDateTime(2020, 1, 1, 9, 30, 0);
        config.reconnect.toTime = COleDateTime(2020, 1, 1, 16, 30, 0);
        CSymbolConfig quiet = Symbol("BBB", "BBB");  // no rule: never named
        int done = 0;
        const COleDateTime requested = utcNow;
        ASSERT_TRUE(doc->RequestSymbol(config, done));
        ASSERT_TRUE(doc->RequestSymbol(quiet, done));
        localNow = c.local;
        utcNow = requested + COleDateTimeSpan(0, 0, c.silentMinutes, 0);

        CSymbolConfigArray* out = reinterpret_cast<CSymbolConfigArray*>(&done);
        CSymbolConfigArray* result = doc->CheckSchedules(out);
        EXPECT_EQ(result, out);
        if (c.named) {
            ASSERT_NE(out, nullptr);
            ASSERT_EQ(out->size(), 1u);
            EXPECT_EQ((*out)[0].tsSymbol, "AAA");
        } else {
            EXPECT_EQ(out, nullptr);
        }
        utcNow = requested;
    }
}

}  // namespace

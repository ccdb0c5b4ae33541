// Feed records into quote records: templates, factors, derived trade price and volume, omit
// rules, schedules and the data filter.
#include "server/symbols/document/tests/DocumentFixture.h"

#include "framework/afx/Archive.h"
#include "server/symbols/formulas/FormulaSymbol.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using R = CTradeDataRecordDword;
using QuoteTransform = DocumentFixture;

enum Kind : std::uint32_t { bidSize = 0, bid = 1, ask = 2, askSize = 3, last = 4, lastSize = 5, volume = 8 };

std::int32_t DropEverything(void*)
{
    return 0;
}

std::int32_t KeepAboveTen(void* record)
{
    CArchive ar(static_cast<const std::uint8_t*>(record), CQuoriantRTDoc::kFilterRecordSize);
    std::uint8_t skip[264];
    ar.Read(skip, sizeof skip);
    double trade = 0.0;
    ar >> trade;
    return trade > 10.0 ? 1 : 0;
}

struct Update {
    std::vector<std::pair<std::uint32_t, double>> prices;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    // Fields carrying both a size and its price.
    std::vector<std::tuple<std::uint32_t, std::uint32_t, double>> paired = {};
};

struct Case {
    const char* name;
    std::function<void(CSymbolConfig&)> configure;
    std::vector<Update> updates;
    std::function<void(const R& quote, int published)> check;
    COleDateTime local = COleDateTime(2024, 3, 5, 11, 0, 0);
    bool filterFaults = false;
};

double Value(std::int32_t mantissa, std::uint32_t base)
{
    return static_cast<double>(mantissa) / base;
}

TEST_F(QuoteTransform, ExamplesTable)
{
    const auto none = [](CSymbolConfig&) {};
    const Case cases[] = {
        {"bid and ask keep their own scale", none, {{{{bid, 1.25}, {ask, 1.5}}, {}}},
         [](const R& q, int n) {
             EXPECT_EQ(n, 1);
             EXPECT_EQ(q.m_bid, 125);
             EXPECT_EQ(q.m_ask, 150);
             EXPECT_EQ(q.m_askBidBase, 100u);
             EXPECT_EQ(q.m_fieldMask, 24576u);
         }},
        {"trade from half of bid and ask",
         [](CSymbolConfig& c) {
             c.calcTradePrice = 1;
             c.tradePriceSource = 2;
         },
         {{{{bid, 1.2}, {ask, 1.3}}, {}}},
         [](const R& q, int n) {
             EXPECT_EQ(n, 1);
             EXPECT_EQ(q.m_tradePrice, 125);
             EXPECT_EQ(q.m_tradeBase, 100u);
             EXPECT_TRUE(q.m_fieldMask & R::tradePriceBit);
         }},
        {"session volume to trade volume",
         [](CSymbolConfig& c) {
             c.calcTradeVolume = 1;
             c.tradeVolumeSource = 3;
         },
         {{{{last, 10.0}}, {{volume, 1200}}}, {{{last, 10.5}}, {{volume, 1500}}}},
         [](const R& q, int n) {
             EXPECT_EQ(n, 2);
             EXPECT_EQ(q.m_tradeVolume, 300u);
             EXPECT_TRUE(q.m_fieldMask & R::tradeVolumeBit);
         }},
        {"volume from ask size replaces the trade size of the same update",
         [](CSymbolConfig& c) {
             c.calcTradeVolume = 1;
             c.tradeVolumeSource = 0;
         },
         {{{{last, 10.0}}, {}, {{lastSize, 100, 10.0}, {askSize, 300, 10.1}}}},
         [](const R& q, int n) {
             EXPECT_EQ(n, 1);
             EXPECT_EQ(q.m_tradeVolume, 300u);
             EXPECT_TRUE(q.m_fieldMask & R::tradeVolumeBit);
         }},
        {"falling session volume gives no trade volume",
         [](CSymbolConfig& c) {
             c.calcTradeVolume = 1;
             c.tradeVolumeSource = 3;
         },
         {{{{last, 10.0}}, {{volume, 1500}}}, {{{last, 10.5}}, {{volume, 1400}}}},
         [](const R& q, int) { EXPECT_FALSE(q.m_fieldMask & R::tradeVolumeBit); }},
        {"divide overrides multiply",
         [](CSymbolConfig& c) {
             c.multiplyPrice = 1;
             c.multiplyValue = 100.0;
             c.dividePrice = 1;
             c.divideValue = 4.0;
         },
         {{{{last, 2.0}}, {}}},
         [](const R& q, int n) {
             EXPECT_EQ(n, 1);
             EXPECT_DOUBLE_EQ(Value(q.m_tradePrice, q.m_tradeBase), 0.5);
         }},
        {"divide-by skips a price without size",
         [](CSymbolConfig& c) {
             c.divideByPrice = 1;
             c.divideByValue = 10.0;
         },
         {{{{last, 2.0}}, {}}},
         [](const R& q, int n) {
             EXPECT_EQ(n, 0);
             EXPECT_EQ(q.m_fieldMask, 0u);
         }},
        {"after the schedule's end",
         [](CSymbolConfig& c) {
             c.schedule.scheduleEnabled = 1;
             c.schedule.fromTime = COleDateTime(2020, 1, 1, 9, 30, 0);
             c.schedule.toTime = COleDateTime(2020, 1, 1, 16, 0, 0);
         },
         {{{{last, 2.0}}, {}}}, [](const R& q, int n) {
             EXPECT_EQ(n, 0);
             EXPECT_FALSE(q.m_time.IsValid() && q.m_fieldMask != 0);
         },
         COleDateTime(2024, 3, 5, 16, 0, 1)},
        {"inside the schedule on a day whose flag is clear",
         [](CSymbolConfig& c) {
             c.schedule.scheduleEnabled = 1;
             c.schedule.fromTime = COleDateTime(2020, 1, 1, 9, 30, 0);
             c.schedule.toTime = COleDateTime(2020, 1, 1, 16, 0, 0);
             c.schedule.tuesday = 0;
         },
         {{{{last, 2.0}}, {}}}, [](const R&, int n) { EXPECT_EQ(n, 0); }},
        {"inside the schedule",
         [](CSymbolConfig& c) {
             c.schedule.scheduleEnabled = 1;
             c.schedule.fromTime = COleDateTime(2020, 1, 1, 9, 30, 0);
             c.schedule.toTime = COleDateTime(2020, 1, 1, 16, 0, 0);
         },
         {{{{last, 2.0}}, {}}}, [](const R&, int n) { EXPECT_EQ(n, 1); }},
        {"filter drops",
         [](CSymbolConfig& c) {
             c.useDataFilter = 1;
             c.dataFilter.pfnDoFilter = &KeepAboveTen;
             c.dataFilter.hModule = reinterpret_cast<void*>(1);
         },
         {{{{last, 9.5}}, {}}, {{{last, 10.5}}, {}}},
         [](const R& q, int n) {
             EXPECT_EQ(n, 1);
             EXPECT_DOUBLE_EQ(Value(q.m_tradePrice, q.m_tradeBase), 10.5);
         }},
        {"filter fault keeps the update",
         [](CSymbolConfig& c) {
             c.useDataFilter = 1;
             c.dataFilter.pfnDoFilter = &DropEverything;
             c.dataFilter.hModule = reinterpret_cast<void*>(1);
         },
         {{{{last, 9.5}}, {}}}, [](const R&, int n) { EXPECT_EQ(n, 1); }, COleDateTime(2024, 3, 5, 11, 0, 0), true},
        {"filter without a loaded library keeps the update",
         [](CSymbolConfig& c) {
             c.useDataFilter = 1;
             c.dataFilter.pfnDoFilter = &DropEverything;
         },
         {{{{last, 9.5}}, {}}}, [](const R&, int n) { EXPECT_EQ(n, 1); }},
        {"two volumes without price clear the session volume bit", none,
         {{{{last, 9.5}}, {{volume, 100}, {volume, 200}}}},
         [](const R& q, int) { EXPECT_FALSE(q.m_fieldMask & R::sessionVolumeBit); }},
        {"two ask sizes with their price keep the second", none,
         {{{{ask, 1.5}}, {}, {{askSize, 100, 1.5}, {askSize, 200, 1.5}}}},
         [](const R& q, int) {
             EXPECT_TRUE(q.m_fieldMask & R::askSizeBit);
             EXPECT_EQ(q.m_askSize, 200u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc = MakeDocument();
        localNow = c.local;
        filterFaults = c.filterFaults;
        CSymbolConfig config = Symbol("AAA", "A1");
        c.configure(config);
        int done = 0;
        ASSERT_TRUE(doc->RequestSymbol(config, done));
        for (const Update& u : c.updates) {
            CVendorData record = Record(config, u.prices, u.sizes);
            for (const auto& [kind, size, price] : u.paired) {
                CVendorField field;
                field.m_kind = kind;
                field.m_size = size;
                field.m_value = price;
                record.m_fields.push_back(field);
            }
            CQuoriantRTDoc::RecordArray* out = nullptr;
            doc->TransformQuotes(&record, out);
        }
        CTradeDataRecordDword quote;
        int count = 0;
        ASSERT_TRUE(doc->GetCollectedQuote(&config, quote, count));
        EXPECT_EQ(count, static_cast<int>(doc->GetChangedRecords().size()));
        c.check(quote, count);
        EXPECT_FALSE(doc->IsBusy());
    }
}

TEST_F(QuoteTransform, RecordOfAnotherSubscriptionChangesNothing)
{
    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(Symbol("AAA", "A1"), done));
    CVendorData record = Record(Symbol("ZZZ", "Z1"), {{last, 2.0}});
    CQuoriantRTDoc::RecordArray* out = &doc->GetChangedRecords();
    doc->TransformQuotes(&record, out);
    EXPECT_EQ(out, nullptr);
}

TEST_F(QuoteTransform, TransformReachedDuringAnotherKeepsTheOuterBusy)
{
    CSymbolConfig config = Symbol("AAA", "A1");
    config.useDataFilter = 1;
    config.dataFilter.pfnDoFilter = &KeepAboveTen;
    config.dataFilter.hModule = reinterpret_cast<void*>(1);
    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(config, done));
    int calls = 0;
    bool busyAfterInner = false;
    bool batchSkipped = false;
    duringFilter = [&] {
        if (calls++ > 0) {
            return;
        }
        CVendorData inner = Record(config, {{last, 11.0}});
        CQuoriantRTDoc::RecordArray* out = nullptr;
        doc->TransformQuotes(&inner, out);
        busyAfterInner = doc->IsBusy();
        const std::size_t before = doc->GetChangedRecords().size();
        CVendorData batch = Record(config, {{last, 12.0}});
        doc->ProcessRecordBatch(&batch, 1, out);
        batchSkipped = doc->GetChangedRecords().size() == before;
    };
    CVendorData outer = Record(config, {{last, 10.5}});
    CQuoriantRTDoc::RecordArray* out = nullptr;
    doc->TransformQuotes(&outer, out);
    EXPECT_TRUE(busyAfterInner);
    EXPECT_TRUE(batchSkipped);
    EXPECT_FALSE(doc->IsBusy());
    EXPECT_EQ(doc->GetChangedRecords().size(), 2u);
}

TEST_F(QuoteTransform, FilterRecordFieldsAtTheirOffsets)
{
    R q;
    q.m_symbol = "AAA";
    q.m_time = COleDateTime(2024, 3, 5, 16, 0, 0);
    q.m_tradePrice = 1050;
    q.m_tradeBase = 100;
    q.m_ask = 15;
    q.m_askBidBase = 10;
    q.m_askSize = 7;
    q.m_fieldMask = 0x8002;
    const auto block = CQuoriantRTDoc::BuildFilterRecord(q);
    CArchive ar(block.data(), block.size());
    double time = 0.0;
    ar >> time;
    EXPECT_DOUBLE_EQ(time, q.m_time.m_dt);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 8)), "AAA");
    auto doubleAt = [&](std::size_t offset) {
        CArchive at(block.data() + offset, 8);
        double v = 0.0;
        at >> v;
        return v;
    };
    auto wordAt = [&](std::size_t offset) {
        CArchive at(block.data() + offset, 4);
        std::uint32_t v = 0;
        at >> v;
        return v;
    };
    EXPECT_DOUBLE_EQ(doubleAt(264), 10.5);
    EXPECT_DOUBLE_EQ(doubleAt(272), 1.5);
    EXPECT_DOUBLE_EQ(doubleAt(280), 0.0);
    EXPECT_EQ(wordAt(336), 7u);
    EXPECT_EQ(wordAt(344), 0x8002u);
}

TEST_F(QuoteTransform, BatchFeedsEachCompositeChangeOnce)
{
    auto sum = std::make_unique<CFormulaSymbol>();
    sum->tsSymbol = "SUM";
    sum->formulaMode = 0;
    sum->calcMode = 0;
    sum->commonText = "AAA + BBB";
    sum->AddFormula(CFormulaSymbol::kCommonFormulaKey, sum->commonText);
    ASSERT_TRUE(doc->GetFormulaEngine().AddSymbol(std::move(sum)));
    const CSymbolConfig aaa = Symbol("AAA", "A1");
    const CSymbolConfig bbb = Symbol("BBB", "B1");
    int done = 0;
    for (const CSymbolConfig& c : {aaa, bbb}) {
        ASSERT_TRUE(doc->AddSymbol(c));
        ASSERT_TRUE(doc->RequestSymbol(c, done));
    }
    const CVendorData batch[] = {Record(aaa, {{ask, 1.25}}), Record(bbb, {{ask, 2.5}}), Record(aaa, {{ask, 1.5}})};
    CQuoriantRTDoc::RecordArray* out = nullptr;
    doc->ProcessRecordBatch(batch, 3, out);
    ASSERT_EQ(out, &doc->GetChangedRecords());
    std::vector<std::string> symbols;
    for (const R& record : *out) {
        symbols.push_back(record.m_symbol);
    }
    EXPECT_EQ(symbols, (std::vector<std::string>{"AAA", "BBB", "SUM", "AAA", "SUM"}));
    EXPECT_DOUBLE_EQ(Value(out->back().m_ask, out->back().m_askBidBase), 4.0);
}

}  // namespace

// The document's lookups by key (names, vendor symbols, collection entries) after every kind of
// change to the symbol set: each must find what a walk of the symbol array and the collection
// list finds, and no change may move a symbol's row.
#include "server/symbols/document/tests/DocumentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using SymbolLookup = DocumentFixture;

constexpr std::uint32_t kLast = 4;  // the "Stock" template's trade price kind

// Each probe, as a name and as a vendor symbol, finds what a walk of the array finds: the first
// symbol with the name (told apart by its exchange id), a vendor symbol taken exactly when some
// symbol has it; the name list holds each name once.
void ExpectLookupsMatchTheArray(CQuoriantRTDoc& doc, const std::vector<std::string>& probes, const std::string& step)
{
    const CSymbolConfigArray& symbols = doc.GetSymbols();
    for (const std::string& probe : probes) {
        const auto first = std::find_if(symbols.begin(), symbols.end(),
                                        [&](const CSymbolConfig& s) { return s.tsSymbol == probe; });
        CSymbolConfig found;
        found.exchangeId = 0xDEAD;
        ASSERT_EQ(doc.GetSymbol(probe, found), first != symbols.end()) << step << ": " << probe;
        EXPECT_EQ(doc.IsSymbolNameFree(probe), first == symbols.end()) << step << ": " << probe;
        if (first != symbols.end()) {
            EXPECT_EQ(found.exchangeId, first->exchangeId) << step << ": " << probe;
        }
        CSymbolConfig vendor;
        vendor.vendorSymbol = probe;
        const bool taken = std::any_of(symbols.begin(), symbols.end(),
                                       [&](const CSymbolConfig& s) { return s.vendorSymbol == probe; });
        EXPECT_EQ(doc.IsVendorSymbolFree(vendor), !taken) << step << ": vendor " << probe;
    }
    std::vector<std::string> names;
    doc.GetSymbolNames(&names);
    std::set<std::string> expected;
    for (const CSymbolConfig& symbol : symbols) {
        expected.insert(symbol.tsSymbol);
    }
    EXPECT_EQ(names.size(), expected.size()) << step;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected) << step;
}

// The names of the quotes view's rows, in order.
std::string Rows(const CQuoriantRTDoc& doc)
{
    std::string rows;
    CTradeDataRecordDword row;
    int count = 0;
    for (int i = 0; doc.GetQuoteRow(i, row, count); ++i) {
        rows += (rows.empty() ? "" : ",") + row.m_symbol;
    }
    return rows;
}

TEST_F(SymbolLookup, RenamesEditsDeletesSortsAndFilesKeepEveryLookupRight)
{
    const std::vector<std::string> probes = {"A", "B", "C", "D", "E", "F", "va", "vb", "vc", "vx", "vf"};
    std::uint32_t marker = 1;
    auto add = [&](const char* name, const char* vendor) {
        CSymbolConfig symbol = Symbol(name, vendor);
        symbol.exchangeId = marker++;
        ASSERT_TRUE(doc->AddSymbol(symbol));
    };
    // Renames and edits go through UpdateSymbol as the sheet, the group dialogs, find and
    // replace and the engine call it: the stored copy with some fields changed.
    auto update = [&](const std::string& name, const std::function<void(CSymbolConfig&)>& change) {
        CSymbolConfig symbol;
        ASSERT_TRUE(doc->GetSymbol(name, symbol));
        change(symbol);
        ASSERT_TRUE(doc->UpdateSymbol(name, symbol));
    };
    auto rename = [&](const std::string& from, const std::string& to) {
        update(from, [&](CSymbolConfig& s) { s.tsSymbol = to; });
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
        const char* rows;
    };
    const Step steps[] = {
        {"three added", [&] { add("A", "va"); add("B", "vb"); add("C", "vc"); }, "A,B,C"},
        {"B renamed D", [&] { rename("B", "D"); }, "A,D,C"},
        {"D renamed back", [&] { rename("D", "B"); }, "A,B,C"},
        {"A's vendor symbol changed", [&] { update("A", [](CSymbolConfig& s) { s.vendorSymbol = "vx"; }); }, "A,B,C"},
        {"an edit that keeps both names", [&] { update("B", [](CSymbolConfig& s) { s.active = 0; }); }, "A,B,C"},
        {"C renamed onto A", [&] { rename("C", "A"); }, "A,B,A"},
        {"the first A renamed E", [&] { rename("A", "E"); }, "E,B,A"},
        {"saved and opened again", [&] {
             ASSERT_TRUE(doc->OnSaveDocument(PathOf("set.qvs")));
             ASSERT_TRUE(doc->OnOpenDocument(PathOf("set.qvs")));
         }, "E,B,A"},
        {"B deleted", [&] { ASSERT_TRUE(doc->DeleteSymbol(Symbol("B", ""))); }, "E,A"},
        {"F added", [&] { add("F", "vf"); }, "E,A,F"},
        {"sorted descending", [&] { doc->SortBySymbol(2); }, "F,E,A"},
        {"E renamed onto F", [&] { rename("E", "F"); }, "F,F,A"},
        {"the file's repeated names, then a rename", [&] {
             ASSERT_TRUE(doc->OnSaveDocument(PathOf("twice.qvs")));
             ASSERT_TRUE(doc->OnOpenDocument(PathOf("twice.qvs")));
             rename("F", "C");
         }, "C,F,A"},
        {"sorted by vendor symbol", [&] { doc->SortByVendorSymbol(1); }, "A,C,F"},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(Rows(*doc), step.rows) << step.what;
        ExpectLookupsMatchTheArray(*doc, probes, step.what);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(SymbolLookup, SubscribingAndMatchingFollowRenamesAndDeletes)
{
    int done = 0;
    for (const char* name : {"A", "B", "C"}) {
        ASSERT_TRUE(doc->AddSymbol(Symbol(name, name)));
    }
    CQuoriantRTDoc::RecordArray* out = nullptr;
    // The trade price of a collected symbol as the formulas read it; -1 for none.
    auto tradeOf = [&](const std::string& name) -> double {
        const CTradeDataRecordDword* quote = doc->GetQuoteByName(name);
        return quote != nullptr && quote->m_tradeBase != 0 ? double(quote->m_tradePrice) / quote->m_tradeBase : -1.0;
    };

    // C renamed C2 (with its vendor symbol, as find and replace does) and then subscribed:
    // the record of C2's contract reaches it, nothing answers to C any more.
    CSymbolConfig c;
    ASSERT_TRUE(doc->GetSymbol("C", c));
    c.tsSymbol = "C2";
    c.vendorSymbol = "C2";
    ASSERT_TRUE(doc->UpdateSymbol("C", c));
    ASSERT_TRUE(doc->GetSymbol("C2", c));
    ASSERT_TRUE(doc->RequestSymbol(c, done));
    EXPECT_TRUE(doc->IsSymbolCollected(c));
    EXPECT_FALSE(doc->IsSymbolCollected(Symbol("C", "C")));
    CVendorData record = Record(c, {{kLast, 7.0}});
    doc->TransformQuotes(&record, out);
    EXPECT_EQ(tradeOf("C2"), 7);
    EXPECT_EQ(tradeOf("C"), -1);
    CVendorData stale = Record(Symbol("C", "C"), {{kLast, 8.0}});
    doc->TransformQuotes(&stale, out);
    EXPECT_EQ(tradeOf("C2"), 7);

    // A and B on one contract: a record reaches both, in the order they were subscribed.
    CSymbolConfig b = Symbol("B", "A");
    ASSERT_TRUE(doc->UpdateSymbol("B", b));
    ASSERT_TRUE(doc->RequestSymbol(b, done));
    ASSERT_TRUE(doc->RequestSymbol(Symbol("A", "A"), done));
    doc->GetChangedRecords().clear();
    CVendorData shared = Record(Symbol("A", "A"), {{kLast, 5.0}});
    doc->TransformQuotes(&shared, out);
    ASSERT_EQ(doc->GetChangedRecords().size(), 2u);
    EXPECT_EQ(doc->GetChangedRecords()[0].m_symbol, "B");
    EXPECT_EQ(doc->GetChangedRecords()[1].m_symbol, "A");

    // B released and deleted: A moves up a row, and its quote and subscription stay its own.
    doc->SymbolStarted(b, done);
    EXPECT_FALSE(doc->IsSymbolCollected(b));
    EXPECT_TRUE(doc->IsSymbolCollected(Symbol("A", "A")));
    ASSERT_TRUE(doc->DeleteSymbol(b));
    EXPECT_EQ(Rows(*doc), "A,C2");
    EXPECT_EQ(tradeOf("A"), 5);
    EXPECT_EQ(tradeOf("B"), -1);
    CTradeDataRecordDword row;
    int count = 0;
    ASSERT_TRUE(doc->GetQuoteRow(0, row, count));
    EXPECT_EQ(row.m_symbol, "A");
    EXPECT_EQ(double(row.m_tradePrice) / row.m_tradeBase, 5.0);
    EXPECT_EQ(count, 1);

    // The broker's answer for A's contract releases A alone; C2 still takes its records.
    doc->RequestAnswered("A", "", 0, "STK", "", "SMART", "USD", 0.0, "");
    EXPECT_FALSE(doc->IsSymbolCollected(Symbol("A", "A")));
    EXPECT_EQ(doc->GetCollectingCount(), 1);
    record = Record(c, {{kLast, 9.0}});
    doc->TransformQuotes(&record, out);
    EXPECT_EQ(tradeOf("C2"), 9);
}

TEST_F(SymbolLookup, ABatchIsStampedWithOneReadingOfTheClock)
{
    int reads = 0;
    SDocumentServices services;
    const std::string install = folder.string();
    services.installPath = [install] { return install; };
    services.setCurrentDirectory = [](const std::string&) { return true; };
    // Each reading is a second later than the one before.
    services.utcNow = [&] { return COleDateTime(2024, 3, 5, 16, 0, ++reads); };
    services.localNow = [this] { return localNow; };
    CQuoriantRTDoc stamped(std::move(services));
    int done = 0;
    std::vector<CVendorData> batch;
    for (const char* name : {"A", "B", "C"}) {
        ASSERT_TRUE(stamped.RequestSymbol(Symbol(name, name), done));
        batch.push_back(Record(Symbol(name, name), {{kLast, 1.0}}));
    }
    const int readsBefore = reads;
    CQuoriantRTDoc::RecordArray* out = nullptr;
    stamped.ProcessRecordBatch(batch.data(), static_cast<int>(batch.size()), out);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->size(), 3u);
    const COleDateTime batchTime(2024, 3, 5, 16, 0, readsBefore + 1);
    for (const CTradeDataRecordDword& quote : *out) {
        EXPECT_TRUE(quote.m_time == batchTime) << quote.m_symbol;
    }
    // A record of its own reads the clock for itself.
    stamped.TransformQuotes(&batch[0], out);
    EXPECT_TRUE(out->back().m_time == COleDateTime(2024, 3, 5, 16, 0, readsBefore + 2));
}

}  // namespace

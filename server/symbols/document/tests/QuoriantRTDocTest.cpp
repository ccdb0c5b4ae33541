// The symbol-set document: ".qvs" files, the symbol operations and the name index.
#include "server/symbols/document/tests/DocumentFixture.h"

#include "framework/afx/Archive.h"
#include "framework/afx/Document.h"
#include "server/symbols/formulas/FormulaSymbol.h"
#include "server/symbols/document/RequestKey.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using DocumentFile = DocumentFixture;
using SymbolOperations = DocumentFixture;

void AddComposite(CQuoriantRTDoc& doc, const std::string& name, const std::string& text)
{
    auto symbol = std::make_unique<CFormulaSymbol>();
    symbol->tsSymbol = name;
    symbol->formulaMode = 0;
    symbol->commonText = text;
    symbol->calcMode = 0;
    symbol->AddFormula(CFormulaSymbol::kCommonFormulaKey, text);
    ASSERT_TRUE(doc.GetFormulaEngine().AddSymbol(std::move(symbol)));
}

std::vector<std::string> Names(CQuoriantRTDoc& doc)
{
    std::vector<std::string> names;
    for (const CSymbolConfig& config : doc.GetSymbols()) {
        names.push_back(config.tsSymbol);
    }
    return names;
}

// The head of a symbol-set file and its symbol records, as an older program wrote it.
std::vector<std::uint8_t> FileBytes(const std::string& version, const std::string& edition, std::uint32_t count,
                                    std::vector<CSymbolConfig> records)
{
    CArchive ar;
    ar << version << edition << count;
    for (CSymbolConfig& record : records) {
        record.Serialize(ar);
    }
    return ar.GetBuffer();
}

void ExpectIndexMatchesArray(CQuoriantRTDoc& doc)
{
    std::vector<std::string> names;
    doc.GetSymbolNames(&names);
    ASSERT_EQ(names.size(), doc.GetSymbols().size());
    for (std::size_t i = 0; i < doc.GetSymbols().size(); ++i) {
        EXPECT_FALSE(doc.IsSymbolNameFree(doc.GetSymbols()[i].tsSymbol));
    }
}

TEST_F(DocumentFile, SaveAndOpenRoundTripSymbolsTemplatesAndComposites)
{
    CSymbolConfig aaa = Symbol("AAA", "A1");
    aaa.collectionTemplate.links.clear();  // the file's template is replaced by the table's
    ASSERT_TRUE(doc->AddSymbol(aaa));
    ASSERT_TRUE(doc->AddSymbol(Symbol("BBB", "B1")));
    AddComposite(*doc, "SUM", "AAA + BBB");
    doc->SetModifiedFlag();
    ASSERT_TRUE(doc->DoSave(PathOf("set.qvs")));
    EXPECT_FALSE(doc->IsModified());

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(CDocument::ReadFileBytes(PathOf("set.qvs"), bytes));
    CArchive head(bytes.data(), bytes.size());
    std::string version;
    std::string edition;
    head >> version >> edition;
    EXPECT_EQ(version, "1.0.0.2");
    EXPECT_EQ(edition, "TWS");

    auto other = MakeDocument();
    ASSERT_TRUE(other->OpenDocumentFile(PathOf("set.qvs")));
    EXPECT_EQ(Names(*other), (std::vector<std::string>{"AAA", "BBB"}));
    EXPECT_EQ(other->GetSymbols()[0].collectionTemplate.links.size(), 7u);
    EXPECT_FALSE(other->GetFormulaEngine().IsNameFree("SUM"));
    EXPECT_FALSE(other->IsModified());
    EXPECT_EQ(other->GetPathName(), PathOf("set.qvs"));
    ExpectIndexMatchesArray(*other);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DocumentFile, FirstVersionWithoutFormulaBlockLoadsAndResavesAsCurrent)
{
    AddComposite(*doc, "OLD", "X + Y");  // reset by the open
    ASSERT_TRUE(CDocument::ReplaceFileBytes(PathOf("old.qvs"), FileBytes("1.0.0.1", "TWS", 1, {Symbol("AAA", "A1")})));
    ASSERT_TRUE(doc->OpenDocumentFile(PathOf("old.qvs")));
    EXPECT_EQ(Names(*doc), (std::vector<std::string>{"AAA"}));
    EXPECT_EQ(doc->GetFormulaEngine().GetSymbolCount(), 0);

    ASSERT_TRUE(doc->DoSave(PathOf("old.qvs")));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(CDocument::ReadFileBytes(PathOf("old.qvs"), bytes));
    CArchive ar(bytes.data(), bytes.size());
    std::string version;
    ar >> version;
    EXPECT_EQ(version, "1.0.0.2");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    auto reread = MakeDocument();
    ASSERT_TRUE(reread->OpenDocumentFile(PathOf("old.qvs")));
    EXPECT_EQ(Names(*reread), (std::vector<std::string>{"AAA"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DocumentFile, EmptySetStillReadsFormulaBlockAndReportsMissingComponents)
{
    AddComposite(*doc, "PAIR", "ZZZ + MMM * 2");
    ASSERT_TRUE(doc->DoSave(PathOf("pair.qvs")));
    auto other = MakeDocument();
    ASSERT_TRUE(other->OpenDocumentFile(PathOf("pair.qvs")));
    EXPECT_FALSE(other->GetFormulaEngine().IsNameFree("PAIR"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "There are errors found while loading custom/calculated symbols:\r\nSymbols are not found!\r\n"
              "Custom/calculated symbol PAIR:\r\nMMM;ZZZ;\r\n");
}

TEST_F(DocumentFile, OtherEditionIsRefusedAndLeavesDocumentAndPathAsTheyWere)
{
    ASSERT_TRUE(doc->AddSymbol(Symbol("AAA", "A1")));
    ASSERT_TRUE(doc->DoSave(PathOf("mine.qvs")));
    ASSERT_TRUE(CDocument::ReplaceFileBytes(PathOf("pro.qvs"), FileBytes("1.0.0.2", "PRO", 1, {Symbol("ZZZ", "Z")})));

    EXPECT_FALSE(doc->OpenDocumentFile(PathOf("pro.qvs")));
    EXPECT_EQ(boxes, (std::vector<std::string>{"You are trying to open configuration for PRO version of Quoriant RT!"}));
    EXPECT_EQ(Names(*doc), (std::vector<std::string>{"AAA"}));
    EXPECT_EQ(doc->GetPathName(), PathOf("mine.qvs"));
}

// A file that does not read whole (a damaged count, a cut record, bytes past the formula
// block) fails to open; the symbols, composites, path and modified flag stay as they were, so
// no later save can write what was misread.
TEST_F(DocumentFile, DamagedFileFailsToOpenAndLeavesTheDocumentAsItWas)
{
    for (const char* name : {"AAA", "BBB", "CCC"}) {
        ASSERT_TRUE(doc->AddSymbol(Symbol(name, name)));
    }
    AddComposite(*doc, "SUM", "AAA + BBB");
    ASSERT_TRUE(doc->DoSave(PathOf("good.qvs")));
    std::vector<std::uint8_t> good;
    ASSERT_TRUE(CDocument::ReadFileBytes(PathOf("good.qvs"), good));
    constexpr std::size_t countAt = 1 + 7 + 1 + 3;  // after the version "1.0.0.2" and the edition "TWS"
    const auto withCount = [&good](std::uint32_t count) {
        std::vector<std::uint8_t> bytes = good;
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[countAt + i] = static_cast<std::uint8_t>(count >> (8 * i));
        }
        return bytes;
    };
    std::vector<std::uint8_t> cut = good;
    cut.resize(cut.size() - 7);
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"count of all ones", withCount(0xFFFFFFFFu)},
        {"count one too high", withCount(4)},
        {"count one too low", withCount(2)},
        {"count of zero", withCount(0)},
        {"cut formula block", cut},
        {"byte after the formula block", trailing},
        {"count without records", FileBytes("1.0.0.2", "TWS", 5, {})},
    };

    auto kept = MakeDocument();
    ASSERT_TRUE(kept->AddSymbol(Symbol("KEEP", "K")));
    AddComposite(*kept, "MINE", "KEEP * 2");
    ASSERT_TRUE(kept->DoSave(PathOf("mine.qvs")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        ASSERT_TRUE(CDocument::ReplaceFileBytes(PathOf("bad.qvs"), c.bytes));
        EXPECT_FALSE(kept->OpenDocumentFile(PathOf("bad.qvs")));
        EXPECT_EQ(Names(*kept), std::vector<std::string>{"KEEP"});
        ExpectIndexMatchesArray(*kept);
        EXPECT_EQ(kept->GetFormulaEngine().GetNames(), std::vector<std::string>{"MINE"});
        EXPECT_EQ(kept->GetPathName(), PathOf("mine.qvs"));
        EXPECT_FALSE(kept->IsModified());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("damaged"), std::string::npos);
    }
    boxes.clear();
    ASSERT_TRUE(kept->OpenDocumentFile(PathOf("good.qvs")));
    EXPECT_EQ(Names(*kept), (std::vector<std::string>{"AAA", "BBB", "CCC"}));
    EXPECT_TRUE(boxes.empty());
}

// The spare word is stored but never copied by assignment; a load and a save must still give
// the file back byte for byte.
TEST_F(DocumentFile, LoadAndSaveKeepEveryStoredFieldOfEachSymbol)
{
    ASSERT_TRUE(doc->AddSymbol(Symbol("AAA", "A1")));
    ASSERT_TRUE(doc->AddSymbol(Symbol("BBB", "B1")));
    doc->GetSymbols()[0].spareWord = 7;
    doc->GetSymbols()[1].spareWord = 0xFFFFFFFFu;
    AddComposite(*doc, "SUM", "AAA + BBB");
    ASSERT_TRUE(doc->DoSave(PathOf("first.qvs")));

    auto other = MakeDocument();
    ASSERT_TRUE(other->OpenDocumentFile(PathOf("first.qvs")));
    EXPECT_EQ(other->GetSymbols()[0].spareWord, 7u);
    EXPECT_EQ(other->GetSymbols()[1].spareWord, 0xFFFFFFFFu);
    ASSERT_TRUE(other->DoSave(PathOf("second.qvs")));
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
    ASSERT_TRUE(CDocument::ReadFileBytes(PathOf("first.qvs"), first));
    ASSERT_TRUE(CDocument::ReadFileBytes(PathOf("second.qvs"), second));
    EXPECT_EQ(second, first);
}

TEST_F(DocumentFile, FailedSaveSaysSoAndKeepsTheModifiedFlag)
{
    ASSERT_TRUE(doc->AddSymbol(Symbol("AAA", "A1")));
    doc->SetModifiedFlag();
    EXPECT_FALSE(doc->DoSave(PathOf("no-such-folder/set.qvs")));
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Unable to save"), std::string::npos);
}

TEST_F(DocumentFile, NewAndOpenAreRefusedWhileCollecting)
{
    ASSERT_TRUE(doc->AddSymbol(Symbol("AAA", "A1")));
    ASSERT_TRUE(doc->DoSave(PathOf("set.qvs")));
    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(Symbol("AAA", "A1"), done));
    EXPECT_FALSE(doc->NewDocument());
    EXPECT_FALSE(doc->OpenDocumentFile(PathOf("set.qvs")));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Please stop the data collection before creating the new configuration!",
                                               "Please stop the data collection before opening the configuration!"}));
    EXPECT_EQ(doc->GetSymbolCount(), 1);
    EXPECT_TRUE(doc->DoSave(PathOf("set.qvs")));  // saving is allowed while collecting
}

TEST_F(SymbolOperations, NamesAreCaseSensitiveAndDuplicatesRefused)
{
    ASSERT_TRUE(doc->AddSymbol(Symbol("abc", "A1")));
    EXPECT_TRUE(doc->AddSymbol(Symbol("ABC", "A2")));
    EXPECT_FALSE(doc->AddSymbol(Symbol("abc", "A3")));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Symbol abc already exists!"}));
    CSymbolConfig found;
    ASSERT_TRUE(doc->GetSymbol("ABC", found));
    EXPECT_EQ(found.vendorSymbol, "A2");
    EXPECT_FALSE(doc->IsVendorSymbolFree(Symbol("x", "A2")));
    EXPECT_TRUE(doc->IsVendorSymbolFree(Symbol("x", "a2")));
}

TEST_F(SymbolOperations, UpdateRenamesAndDeleteRebuildsTheIndex)
{
    for (const char* name : {"AAA", "BBB", "CCC"}) {
        ASSERT_TRUE(doc->AddSymbol(Symbol(name, name)));
    }
    EXPECT_TRUE(doc->UpdateSymbol("BBB", Symbol("BBX", "BBX")));
    EXPECT_TRUE(doc->IsSymbolNameFree("BBB"));
    EXPECT_FALSE(doc->UpdateSymbol("nope", Symbol("Q", "Q")));

    EXPECT_TRUE(doc->DeleteSymbol(Symbol("BBX", "")));
    EXPECT_EQ(Names(*doc), (std::vector<std::string>{"AAA", "CCC"}));
    EXPECT_EQ(doc->GetQuoteByName("CCC"), nullptr);  // indexed, but not collected
    ExpectIndexMatchesArray(*doc);
    EXPECT_FALSE(doc->DeleteSymbol(Symbol("BBX", "")));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Symbol BBX doesn't exist!"}));
    CSymbolConfig* at = nullptr;
    EXPECT_TRUE(doc->GetSymbolAt(1, at));
    EXPECT_EQ(at->tsSymbol, "CCC");
    EXPECT_FALSE(doc->GetSymbolAt(2, at));
}

TEST_F(SymbolOperations, SortOrdersByByteValueBothWaysUnlessCollecting)
{
    const std::vector<std::string> input{"mmm", "BBB", "aaa", "ZZZ", "ccc", "AAA", "x", "Y", "b", "Q", "k", "D"};
    for (const std::string& name : input) {
        ASSERT_TRUE(doc->AddSymbol(Symbol(name, "v" + name)));
    }
    std::vector<std::string> ascending = input;
    std::sort(ascending.begin(), ascending.end());
    doc->SortBySymbol(1);
    EXPECT_EQ(Names(*doc), ascending);
    EXPECT_TRUE(doc->IsModified());
    doc->SortBySymbol(2);
    EXPECT_EQ(Names(*doc), std::vector<std::string>(ascending.rbegin(), ascending.rend()));
    ExpectIndexMatchesArray(*doc);

    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(Symbol("k", "vk"), done));
    doc->SetModifiedFlag(false);
    doc->SortBySymbol(1);
    EXPECT_EQ(Names(*doc), std::vector<std::string>(ascending.rbegin(), ascending.rend()));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(SymbolOperations, RequestKeyJoinsContractFields)
{
    CSymbolConfig config = Symbol("ES", "ES");
    config.contract.secType = "FUT";
    config.contract.expiry = "202406";
    config.contract.exchange = "GLOBEX";
    config.contract.currency = "USD";
    config.contract.strike = 0.0;
    config.contract.localSymbol = "ESM4";
    EXPECT_EQ(doc->GetRequestKey(&config), "ES/\\FUT/\\202406/\\GLOBEX/\\USD/\\0.00000/\\/\\ESM4");
}

}  // namespace

namespace {

// An option store holding a few numbers, as the registry would.
class CNumberStore : public IOptionStore {
public:
    explicit CNumberStore(std::map<std::string, std::uint32_t> numbers) : m_numbers(std::move(numbers)) {}

    bool ReadNumber(const char* name, std::uint32_t& value) override
    {
        const auto it = m_numbers.find(name);
        if (it == m_numbers.end()) {
            return false;
        }
        value = it->second;
        return true;
    }
    bool ReadText(const char*, std::string&) override { return false; }
    bool ReadSecret(const char*, std::string&) override { return false; }
    bool WriteDword(const char*, std::uint32_t) override { return false; }
    bool WriteInt(const char*, std::int32_t) override { return false; }
    bool WriteText(const char*, const std::string&) override { return false; }
    bool WriteSecret(const char*, const std::string&) override { return false; }

private:
    std::map<std::string, std::uint32_t> m_numbers;
};

TEST(DocumentOptions, TheDocumentReadsItsOptionSetWhenBuilt)
{
    SDocumentServices services;
    services.optionStore =
        std::make_unique<CNumberStore>(std::map<std::string, std::uint32_t>{{"ruvSysTrace", 1}, {"sysLogLevel", 2}});
    const CQuoriantRTDoc document(std::move(services));
    EXPECT_EQ(document.options.m_ruvSysTrace, 1u);
    EXPECT_EQ(document.options.m_sysLogLevel, 2u);
}

}  // namespace

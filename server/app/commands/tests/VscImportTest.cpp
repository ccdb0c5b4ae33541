// The .vsc import: records become symbols with the "Stock" template; a damaged file adds
// nothing.
#include "server/app/commands/VscImport.h"
#include "server/app/commands/tests/CommandFixture.h"

#include "framework/afx/Archive.h"
#include "framework/afx/Document.h"

#include <gtest/gtest.h>

namespace {

struct CFakeOpenDialog : IFileOpenDialog {
    std::optional<std::string> path;
    std::string filter;
    std::string title;
    std::optional<std::string> Choose(const std::string& f, const std::string& t) override
    {
        filter = f;
        title = t;
        return path;
    }
};

std::vector<std::uint8_t> VscFile(std::uint32_t count, const std::vector<std::vector<std::string>>& records)
{
    CArchive ar;
    ar << count;
    for (const auto& record : records) {
        for (const std::string& text : record) {
            ar << text;
        }
    }
    return ar.GetBuffer();
}

class VscImportTest : public CommandFixture {
protected:
    CFakeOpenDialog dialog;
    CVscImport Import() { return CVscImport(*doc, dialog); }
    std::string Write(const std::vector<std::uint8_t>& bytes)
    {
        const std::string path = PathOf("old.vsc");
        EXPECT_TRUE(CDocument::ReplaceFileBytes(path, bytes));
        return path;
    }
};

TEST_F(VscImportTest, RecordsBecomeStockSymbolsWhenTheirVendorSymbolIsFree)
{
    AddSymbols({"OLD"});  // vendor symbol OLD.V
    dialog.path = Write(VscFile(3, {{"IBM.V", "IBM", "x", "Futures"}, {"OLD.V", "DUP", "", ""}, {"MS.V", "MS", "", ""}}));
    Import().Run();
    EXPECT_EQ(dialog.filter, "*.vsc");
    EXPECT_EQ(dialog.title, "Please select Quoriant RT configuration file");
    EXPECT_EQ(Names(), "OLD,IBM,MS");
    CSymbolConfig ibm;
    ASSERT_TRUE(doc->GetSymbol("IBM", ibm));
    EXPECT_EQ(ibm.vendorSymbol, "IBM.V");
    EXPECT_EQ(ibm.templateName, "Stock");
    EXPECT_EQ(ibm.collectionTemplate.GetLinkCount(), 7);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view.updates, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(VscImportTest, DuplicatesAreRefusedAgainstTheSetAsEditsLeftIt)
{
    AddSymbols({"OLD"});
    // The vendor symbol changed after the set was built: the old one is free again, the new
    // one taken.
    CSymbolConfig old;
    ASSERT_TRUE(doc->GetSymbol("OLD", old));
    old.vendorSymbol = "NEW.V";
    ASSERT_TRUE(doc->UpdateSymbol("OLD", old));
    dialog.path = Write(VscFile(5, {{"OLD.V", "OLDER", "", ""},
                                    {"NEW.V", "TAKEN", "", ""},
                                    {"IBM.V", "IBM", "", ""},
                                    {"IBM.V", "IBM2", "", ""},  // the file's own earlier record has it
                                    {"MS.V", "OLD", "", ""}}));  // the name is taken
    Import().Run();
    EXPECT_EQ(Names(), "OLD,OLDER,IBM");
    EXPECT_EQ(boxes, std::vector<std::string>{"Symbol OLD already exists!"});
    CSymbolConfig older;
    ASSERT_TRUE(doc->GetSymbol("OLDER", older));
    EXPECT_EQ(older.vendorSymbol, "OLD.V");
}

// A file whose records repeat names a thousand times gives one box, not a thousand: each taken
// name once, in the order met, the first twenty named and the rest counted.
TEST_F(VscImportTest, RepeatedNamesAreReportedInOneMessage)
{
    AddSymbols({"T0"});  // the set has T0 already
    std::vector<std::vector<std::string>> records;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 25; ++i) {
            const std::string name = "T" + std::to_string(i);
            // Each record has a vendor symbol of its own: only the name repeats.
            records.push_back({name + "." + std::to_string(round), name, "", ""});
        }
    }
    records.push_back({"NEW.V", "NEW", "", ""});  // the rest of the file is still imported
    dialog.path = Write(VscFile(static_cast<std::uint32_t>(records.size()), records));
    Import().Run();
    std::string expected = "These symbols already exist and were not imported:";
    for (int i = 0; i < 20; ++i) {
        expected += "\r\nT" + std::to_string(i);
    }
    expected += "\r\n... and 5 more";
    EXPECT_EQ(boxes, std::vector<std::string>{expected});
    EXPECT_EQ(doc->GetSymbolCount(), 26);
    EXPECT_FALSE(doc->IsSymbolNameFree("NEW"));

    // Up to twenty names, all are named and none is counted.
    for (const std::size_t count : {std::size_t{2}, CVscImport::kNamesShown}) {
        std::vector<std::string> names;
        std::string listed = "These symbols already exist and were not imported:";
        for (std::size_t i = 0; i < count; ++i) {
            names.push_back("N" + std::to_string(i));
            listed += "\r\n" + names.back();
        }
        EXPECT_EQ(CVscImport::TakenNamesMessage(names), listed);
    }
}

TEST_F(VscImportTest, LongImportsPauseWithTheSetWholeInBetween)
{
    const int per = CVscImport::kRecordsPerPause;
    const int count = 2 * per + 1;
    std::vector<std::vector<std::string>> records;
    for (int i = 0; i < count; ++i) {
        const std::string name = "S" + std::to_string(i);
        records.push_back({name + ".V", name, "", ""});
    }
    dialog.path = Write(VscFile(static_cast<std::uint32_t>(count), records));
    // At each pause the quotes may run: every symbol added so far is there and found by both
    // of its names.
    std::vector<int> pausedAt;
    CVscImport(*doc, dialog, [&] {
        pausedAt.push_back(doc->GetSymbolCount());
        const std::string last = "S" + std::to_string(doc->GetSymbolCount() - 1);
        CSymbolConfig stored;
        ASSERT_TRUE(doc->GetSymbol(last, stored));
        EXPECT_FALSE(doc->IsVendorSymbolFree(stored));
        EXPECT_TRUE(doc->IsSymbolNameFree("S" + std::to_string(doc->GetSymbolCount())));
    }).Run();
    EXPECT_EQ(pausedAt, (std::vector<int>{per, 2 * per}));
    EXPECT_EQ(doc->GetSymbolCount(), count);
}

TEST_F(VscImportTest, DamagedFilesAddNothing)
{
    const std::vector<std::vector<std::string>> two = {{"A.V", "A", "", ""}, {"B.V", "B", "", ""}};
    std::vector<std::uint8_t> cut = VscFile(2, two);
    cut.pop_back();
    std::vector<std::uint8_t> trailing = VscFile(2, two);
    trailing.push_back(0);
    const std::vector<std::vector<std::uint8_t>> files = {
        VscFile(3, two),            // one record short
        VscFile(0xFFFFFFFFu, two),  // a count no file could hold
        cut,                        // the last string cut short
        trailing,                   // bytes after the last record
        {1, 0},                     // not even a count
    };
    for (const auto& bytes : files) {
        boxes.clear();
        const std::string path = Write(bytes);
        EXPECT_EQ(Import().ImportFile(path), 0);
        EXPECT_EQ(boxes, std::vector<std::string>{"The file " + path + " is damaged!"});
        EXPECT_EQ(doc->GetSymbolCount(), 0);
        EXPECT_FALSE(doc->IsModified());
    }
}

TEST_F(VscImportTest, EmptyFileCancelAndMissingFile)
{
    EXPECT_EQ(Import().ImportFile(Write(VscFile(0, {}))), 0);
    EXPECT_TRUE(boxes.empty());
    Import().Run();  // cancelled dialog
    EXPECT_TRUE(boxes.empty());
    const std::string missing = PathOf("none.vsc");
    EXPECT_EQ(Import().ImportFile(missing), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{"Unable to open the file " + missing + "!"});
}

TEST_F(VscImportTest, RecordsWithoutANameAreSkipped)
{
    const std::string path = Write(VscFile(2, {{"", "A", "", ""}, {"B.V", "", "", ""}}));
    EXPECT_EQ(Import().ImportFile(path), 0);
    EXPECT_EQ(doc->GetSymbolCount(), 0);
}

}  // namespace

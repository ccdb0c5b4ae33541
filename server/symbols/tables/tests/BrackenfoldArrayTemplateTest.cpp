#include "server/symbols/tables/BrackenfoldArrayTemplate.h"

#include "server/symbols/config/CollectionTemplate.h"
#include "server/symbols/tables/SymbolCategory.h"
#include "server/symbols/tables/VendorCategory.h"
#include "server/symbols/config/tests/ByteBuilder.h"
#include "server/symbols/tables/tests/TableTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using SymbolTable = CBrackenfoldArrayTemplate<CSymbolCategory>;
using VendorTable = CBrackenfoldArrayTemplate<CVendorCategory>;
using TemplateTable = CBrackenfoldArrayTemplate<CCollectionTemplate>;

const char* const kSymbolFile = "zorv/zorv.cdb";
const char* const kVendorFile = "zorv/zorv.vcb";
const char* const kTemplateFile = "user/zorv.itb";

// Symbol-category records after a count that may promise more or fewer than follow.
ByteBuilder SymbolCategories(std::uint32_t count, const std::vector<std::pair<std::uint32_t, std::string>>& records)
{
    ByteBuilder b;
    b.U32(count);
    for (const auto& record : records) {
        b.Str("").U32(record.first).Str(record.second);
    }
    return b;
}

std::vector<std::string> NamesOf(const SymbolTable& table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.GetCount(); ++i) {
        names.push_back(table[i].name);
    }
    return names;
}

std::string DamagedPrefix(const std::string& fileName)
{
    return "Damaged data file detected (" + fileName + ")!";
}

CCollectionTemplate Template(const std::string& name, std::uint32_t tick, std::uint32_t field)
{
    CCollectionTemplate t;
    t.name = name;
    t.links[tick] = {field, tick};
    return t;
}

TEST(BrackenfoldArrayTemplate, LoadsEveryRecordInFileOrderFromTheInstallFolder)
{
    TempInstallFolder install;
    install.Write(kSymbolFile, SymbolCategories(3, {{2, "Stock"}, {0, "Future"}, {12, "Forex"}}).bytes);
    MessageLog messages;

    for (const std::string& path : {install.Text(), install.Text() + "\\", install.Text() + "/"}) {
        SCOPED_TRACE(path);
        const SymbolTable table(path);
        EXPECT_EQ(NamesOf(table), (std::vector<std::string>{"Stock", "Future", "Forex"}));
        EXPECT_EQ(table[2].id, 12u);
        EXPECT_EQ(table.GetFolder(), install.Text() + (path == install.Text() ? "\\" : path.substr(path.size() - 1)));
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST(BrackenfoldArrayTemplate, CountOfZeroGivesAnEmptyTableWithoutMessage)
{
    TempInstallFolder install;
    install.Write(kSymbolFile, ByteBuilder().U32(0).bytes);
    MessageLog messages;
    const SymbolTable table(install.Text());
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_TRUE(messages.texts.empty());
}

// The data files are only ever looked for under an absolute install folder: an install path
// that could not be read or is relative must not make the table read the current folder.
TEST(BrackenfoldArrayTemplate, UnusableInstallPathNeverReadsTheCurrentFolder)
{
    TempInstallFolder current;
    current.Write(kSymbolFile, SymbolCategories(1, {{2, "Stock"}}).bytes);
    current.Write("zorv\\zorv.cdb", SymbolCategories(1, {{2, "Stock"}}).bytes);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(current.path);

    for (const std::string path : {"-1", "", ".", "zorv-install", "relative\\folder", "C:", "\\rooted"}) {
        SCOPED_TRACE("install path \"" + path + "\"");
        MessageLog messages;
        const SymbolTable table(path);
        EXPECT_EQ(table.GetCount(), 0);
        EXPECT_EQ(table.GetFolder(), "");
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"Corrupt installation detected (zorv\\zorv.cdb)! Unable "
                                                            "to read registry data. Please reinstall application!"}));
    }
    std::filesystem::current_path(previous);
}

TEST(BrackenfoldArrayTemplate, MissingFileNamesTheFileAndTheFolderLookedIn)
{
    TempInstallFolder install;
    MessageLog messages;
    const SymbolTable table(install.Text());
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Corrupt installation detected (zorv\\zorv.cdb)!\r\n" +
                                                        install.Text() + "\\\r\nPlease reinstall application!"}));
}

// A damaged file keeps the records before the damage and says so; counts are never trusted
// beyond the bytes that follow them, and a count that leaves records or bytes unread is as
// damaged as one that promises too many.
TEST(BrackenfoldArrayTemplate, DamagedFileKeepsTheRecordsReadAndSaysHowMany)
{
    const ByteBuilder two = SymbolCategories(0, {{2, "Stock"}, {9, "Cash"}});
    std::vector<std::uint8_t> cutThird = SymbolCategories(3, {{2, "Stock"}, {9, "Cash"}, {12, "Forex"}}).bytes;
    cutThird.resize(cutThird.size() - 3);
    const auto withCount = [&two](std::uint32_t count) {
        std::vector<std::uint8_t> bytes = two.bytes;
        for (int i = 0; i < 4; ++i) {
            bytes[i] = static_cast<std::uint8_t>(count >> (8 * i));
        }
        return bytes;
    };
    // The second record's name claims 200 characters where 4 follow.
    std::vector<std::uint8_t> longName = SymbolCategories(2, {{2, "Stock"}}).Str("").U32(9).U8(200).bytes;
    longName.insert(longName.end(), {'C', 'a', 's', 'h'});
    std::vector<std::uint8_t> trailing = SymbolCategories(2, {{2, "Stock"}, {9, "Cash"}}).bytes;
    trailing.insert(trailing.end(), {0, 0, 0});
    const std::size_t secondRecordSize = ByteBuilder().Str("").U32(9).Str("Cash").bytes.size();

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> names;
        std::string detail;
    };
    const Case cases[] = {
        {"empty file", {}, {}, "The file is too short to hold its record count."},
        {"cut count", {3, 0}, {}, "The file is too short to hold its record count."},
        {"count without records", {3, 0, 0, 0}, {}, "0 of 3 records could be read."},
        {"third record cut", cutThird, {"Stock", "Cash"}, "2 of 3 records could be read."},
        {"count past the data", withCount(0x7FFFFFFF), {"Stock", "Cash"}, "2 of 2147483647 records could be read."},
        {"negative count", withCount(0x80000000), {}, "Its record count 2147483648 is not a valid count."},
        {"count of all ones", withCount(0xFFFFFFFF), {}, "Its record count 4294967295 is not a valid count."},
        {"string length past the data", longName, {"Stock"}, "1 of 2 records could be read."},
        {"count of zero before records", withCount(0), {},
         "All 0 records were read, but " + std::to_string(two.bytes.size() - 4) + " bytes follow the last of them."},
        {"count one too low", withCount(1), {"Stock"},
         "All 1 records were read, but " + std::to_string(secondRecordSize) + " bytes follow the last of them."},
        {"bytes after the last record", trailing, {"Stock", "Cash"},
         "All 2 records were read, but 3 bytes follow the last of them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempInstallFolder install;
        install.Write(kSymbolFile, c.bytes);
        MessageLog messages;
        const SymbolTable table(install.Text());
        EXPECT_EQ(NamesOf(table), c.names);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], DamagedPrefix("zorv\\zorv.cdb") + "\r\n" + install.Text() +
                                         "\\zorv\\zorv.cdb\r\n" + c.detail);
    }
}

// One scratch record is reused while reading, so a field an older record form lacks carries
// the previous record's value; the table's own records keep their type's version.
TEST(BrackenfoldArrayTemplate, OlderRecordFormsCarryThePreviousRecordsFields)
{
    ByteBuilder b;
    b.U32(3);
    auto groups = [&b](const char* name, std::uint32_t code) {
        for (int i = 0; i < 4; ++i) {
            b.Str(name).U32(code).U32(0).U32(0);
        }
    };
    b.Str("1.0.0.3");
    groups("Stock", 2);
    b.U32(2).U8('S');
    b.Str("1.0.0.1");
    groups("Index", 4);
    b.Str("1.0.0.2");
    groups("Cash", 12);
    b.U32(12);

    TempInstallFolder install;
    install.Write(kVendorFile, b.bytes);
    MessageLog messages;
    const VendorTable table(install.Text());
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(table[1].name, "Index");
    EXPECT_EQ(table[1].platformCategory, 2u);
    EXPECT_EQ(table[1].letter, 'S');
    EXPECT_EQ(table[2].platformCategory, 12u);
    EXPECT_EQ(table[2].letter, 'S');
    for (int i = 0; i < table.GetCount(); ++i) {
        EXPECT_EQ(table[i].version, "1.0.0.3");
    }
}

TEST(BrackenfoldArrayTemplate, ElementAccessIsBoundsChecked)
{
    TempInstallFolder install;
    install.Write(kSymbolFile, SymbolCategories(2, {{2, "Stock"}, {9, "Cash"}}).bytes);
    MessageLog messages;
    SymbolTable table(install.Text());

    CSymbolCategory forex;
    forex.id = 12;
    forex.name = "Forex";
    forex.fileName = "not copied";
    EXPECT_EQ(table.Add(forex), 2);
    EXPECT_EQ(table[2].fileName, "zorv\\zorv.cdb");

    table.SetAt(-1, forex);
    EXPECT_EQ(NamesOf(table), (std::vector<std::string>{"Stock", "Cash", "Forex"}));
    table.SetAt(0, forex);
    EXPECT_EQ(table[0].name, "Forex");

    EXPECT_THROW(table.SetAt(3, forex), std::out_of_range);
    EXPECT_THROW(table.GetAt(-1), std::out_of_range);
    EXPECT_THROW(table[3], std::out_of_range);
    EXPECT_THROW(table.RemoveAt(3), std::out_of_range);
    EXPECT_THROW(table.RemoveAt(-1), std::out_of_range);

    table.RemoveAt(1);
    EXPECT_EQ(NamesOf(table), (std::vector<std::string>{"Forex", "Forex"}));
    EXPECT_TRUE(messages.texts.empty());
}

TEST(BrackenfoldArrayTemplate, SavedTemplatesLoadBackInOrder)
{
    TempInstallFolder install;
    install.Write(kTemplateFile, ByteBuilder().U32(0).bytes);
    MessageLog messages;
    {
        TemplateTable table(install.Text());
        table.Add(Template("Stock", 1, 16384));
        table.Add(Template("Forex", 2, 8192));
        table.Add(Template("Index", 4, 32768));
        EXPECT_TRUE(table.SaveToFile());
    }
    EXPECT_FALSE(install.Exists("user/zorv.itb.tmp"));

    const TemplateTable loaded(install.Text());
    ASSERT_EQ(loaded.GetCount(), 3);
    const char* names[] = {"Stock", "Forex", "Index"};
    const std::uint32_t fields[] = {16384, 8192, 32768};
    const std::uint32_t ticks[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded[i].name, names[i]);
        std::uint32_t field = 0;
        EXPECT_TRUE(loaded[i].GetTsField(ticks[i], field));
        EXPECT_EQ(field, fields[i]);
    }
    // Each template is written in its current form, version "1.0.0.1".
    const std::vector<std::uint8_t> bytes = install.Read(kTemplateFile);
    const std::vector<std::uint8_t> head = ByteBuilder().U32(3).Str("1.0.0.1").bytes;
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    EXPECT_TRUE(messages.texts.empty());
}

// A save that cannot complete leaves the previous file whole, leaves no temporary file behind
// and says so.
TEST(BrackenfoldArrayTemplate, FailedSaveKeepsThePreviousFileAndSaysSo)
{
    struct Case {
        const char* what;
        void (*breakSave)(const TempInstallFolder&);
        bool previousFileKept;
    };
    const Case cases[] = {
        {"temporary file cannot be created",
         [](const TempInstallFolder& f) { std::filesystem::create_directories(f.path / "user" / "zorv.itb.tmp"); },
         true},
        {"data file is a folder",
         [](const TempInstallFolder& f) {
             std::filesystem::remove(f.path / "user" / "zorv.itb");
             std::filesystem::create_directories(f.path / "user" / "zorv.itb");
         },
         false},
        {"user folder is gone", [](const TempInstallFolder& f) { test_folder::Remove(f.path / "user"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempInstallFolder install;
        CArchive ar;
        ar << std::uint32_t{1};
        CCollectionTemplate stock = Template("Stock", 1, 16384);
        stock.Serialize(ar);
        const std::vector<std::uint8_t> previous = ar.GetBuffer();
        install.Write(kTemplateFile, previous);

        MessageLog messages;
        TemplateTable table(install.Text());
        ASSERT_EQ(table.GetCount(), 1);
        table.Add(Template("Forex", 2, 8192));
        c.breakSave(install);

        EXPECT_FALSE(table.SaveToFile());
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"Unable to save " + install.Text() +
                                                            "\\user\\zorv.itb!\r\nThe previous file was kept."}));
        EXPECT_EQ(table.GetCount(), 2);
        if (c.previousFileKept) {
            EXPECT_EQ(install.Read(kTemplateFile), previous);
        } else {
            EXPECT_FALSE(install.Exists("user/zorv.itb.tmp"));
        }
    }
}

TEST(BrackenfoldArrayTemplate, SaveWithoutAnInstallFolderFails)
{
    MessageLog messages;
    TemplateTable table("-1");
    table.Add(Template("Stock", 1, 16384));
    EXPECT_FALSE(table.SaveToFile());
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[1], "Unable to save user\\zorv.itb!\r\nThe previous file was kept.");
}

}  // namespace

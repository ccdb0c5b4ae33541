#include "server/symbols/tables/VendorCategory.h"

#include "framework/afx/Archive.h"
#include "server/symbols/config/tests/ByteBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Group {
    std::string name;
    std::uint32_t code;
    std::uint32_t spare1;
    std::uint32_t spare2;
};

// A stored record: the version, four groups, then as much of platform category and letter as
// the caller adds.
ByteBuilder Record(const std::string& version, const std::vector<Group>& groups)
{
    ByteBuilder b;
    b.Str(version);
    for (const Group& g : groups) {
        b.Str(g.name).U32(g.code).U32(g.spare1).U32(g.spare2);
    }
    return b;
}

const std::vector<Group> kSameGroups(4, Group{"Stock", 2, 11, 12});

CVendorCategory Filled()
{
    CVendorCategory c;
    c.name = "Cash";
    c.code = 12;
    c.spare1 = 5;
    c.spare2 = 6;
    c.platformCategory = 12;
    c.letter = 'C';
    return c;
}

std::vector<std::uint8_t> Store(CVendorCategory& c)
{
    CArchive ar;
    c.Serialize(ar);
    return ar.GetBuffer();
}

void Load(CVendorCategory& c, const std::vector<std::uint8_t>& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    c.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u) << "the record must end where its version's form ends";
}

TEST(VendorCategory, Defaults)
{
    const CVendorCategory c;
    EXPECT_EQ(c.letter, 'B');
    EXPECT_EQ(c.platformCategory, 0u);
    EXPECT_EQ(c.version, "1.0.0.3");
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(c.code, 0u);
    EXPECT_EQ(c.spare1, 0u);
    EXPECT_EQ(c.spare2, 0u);
    EXPECT_EQ(c.fileName, "zorv\\zorv.vcb");
}

TEST(VendorCategory, StoresFourGroupsPlatformCategoryAndLetter)
{
    CVendorCategory c = Filled();
    const std::vector<std::uint8_t> expected =
        Record("1.0.0.3", std::vector<Group>(4, Group{"Cash", 12, 5, 6})).U32(12).U8('C').bytes;
    EXPECT_EQ(Store(c), expected);
}

// Each stored version carries its own tail; what a version lacks keeps the value from before
// the read.
TEST(VendorCategory, ReadsEveryVersionsForm)
{
    struct Case {
        const char* version;
        bool hasPlatformCategory;
        bool hasLetter;
    };
    const Case cases[] = {
        {"1.0.0.1", false, false},
        {"1.0.0.2", true, false},
        {"1.0.0.3", true, true},
        {"1.0.0.10", true, true},  // comparisons are exact: not "1.0.0.1"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ByteBuilder b = Record(c.version, kSameGroups);
        if (c.hasPlatformCategory) {
            b.U32(77);
        }
        if (c.hasLetter) {
            b.U8('S');
        }
        CVendorCategory record;
        record.platformCategory = 4;
        record.letter = 'x';
        Load(record, b.bytes);
        EXPECT_EQ(record.version, c.version);
        EXPECT_EQ(record.name, "Stock");
        EXPECT_EQ(record.code, 2u);
        EXPECT_EQ(record.spare1, 11u);
        EXPECT_EQ(record.spare2, 12u);
        EXPECT_EQ(record.platformCategory, c.hasPlatformCategory ? 77u : 4u);
        EXPECT_EQ(record.letter, c.hasLetter ? 'S' : 'x');
    }
}

TEST(VendorCategory, TheLastOfTheFourGroupsStays)
{
    const std::vector<Group> groups = {{"one", 1, 1, 1}, {"two", 2, 2, 2}, {"three", 3, 3, 3}, {"Future", 0, 8, 9}};
    CVendorCategory c = Filled();
    Load(c, Record("1.0.0.3", groups).U32(0).U8('F').bytes);
    EXPECT_EQ(c.name, "Future");
    EXPECT_EQ(c.code, 0u);
    EXPECT_EQ(c.spare1, 8u);
    EXPECT_EQ(c.spare2, 9u);
}

TEST(VendorCategory, RoundTripKeepsEveryField)
{
    CVendorCategory source = Filled();
    CVendorCategory loaded;
    Load(loaded, Store(source));
    EXPECT_EQ(loaded.name, "Cash");
    EXPECT_EQ(loaded.code, 12u);
    EXPECT_EQ(loaded.spare1, 5u);
    EXPECT_EQ(loaded.spare2, 6u);
    EXPECT_EQ(loaded.platformCategory, 12u);
    EXPECT_EQ(loaded.letter, 'C');
    EXPECT_EQ(loaded.version, "1.0.0.3");
}

// A record read from an old file stores the current form under the current version; storing
// the old version text followed by fields that version lacks would make the record unreadable.
TEST(VendorCategory, RecordReadFromAnOldVersionStoresTheCurrentForm)
{
    CVendorCategory old;
    old.platformCategory = 9;
    old.letter = 'Q';
    Load(old, Record("1.0.0.1", kSameGroups).bytes);
    ASSERT_EQ(old.version, "1.0.0.1");

    const std::vector<std::uint8_t> stored = Store(old);
    EXPECT_EQ(stored, Record("1.0.0.3", kSameGroups).U32(9).U8('Q').bytes);

    CVendorCategory reread;
    Load(reread, stored);
    EXPECT_EQ(reread.name, "Stock");
    EXPECT_EQ(reread.platformCategory, 9u);
    EXPECT_EQ(reread.letter, 'Q');
}

TEST(VendorCategory, TruncatedRecordThrowsAtEveryLength)
{
    CVendorCategory source = Filled();
    const std::vector<std::uint8_t> bytes = Store(source);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CVendorCategory c;
        CArchive ar(bytes.data(), length);
        EXPECT_THROW(c.Serialize(ar), CArchiveException) << "length " << length;
    }
}

TEST(VendorCategory, AssignmentLeavesVersionSparesAndFileName)
{
    const CVendorCategory source = Filled();
    CVendorCategory target;
    target.version = "1.0.0.2";
    target.spare1 = 70;
    target.spare2 = 71;
    target.fileName = "own.vcb";
    target = source;
    EXPECT_EQ(target.name, "Cash");
    EXPECT_EQ(target.code, 12u);
    EXPECT_EQ(target.platformCategory, 12u);
    EXPECT_EQ(target.letter, 'C');
    EXPECT_EQ(target.version, "1.0.0.2");
    EXPECT_EQ(target.spare1, 70u);
    EXPECT_EQ(target.spare2, 71u);
    EXPECT_EQ(target.fileName, "own.vcb");
}

}  // namespace

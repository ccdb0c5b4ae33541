#include "server/symbols/config/CollectionTemplate.h"

#include "framework/afx/Archive.h"
#include "server/symbols/config/tests/ByteBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

struct TickLink {
    std::uint32_t vendorField;
    std::uint32_t tsField;
};

// The broker tick kinds and the quote-record mask bits a full template links them to.
const TickLink kFullTemplate[] = {
    {0, 4},       // bid size
    {1, 16384},   // bid
    {2, 8192},    // ask
    {3, 2},       // ask size
    {4, 32768},   // trade price
    {5, 32},      // trade volume
    {6, 4096},    // high
    {7, 2048},    // low
    {8, 16},      // session volume
    {9, 256},     // previous day close
    {14, 1024},   // open
};

CCollectionTemplate MakeFullTemplate()
{
    CCollectionTemplate t;
    t.name = "Full";
    for (const TickLink& link : kFullTemplate) {
        t.links[link.vendorField] = {link.tsField, link.vendorField};
    }
    return t;
}

std::vector<std::uint8_t> Store(CCollectionTemplate& t)
{
    CArchive ar;
    t.Serialize(ar);
    return ar.GetBuffer();
}

void Load(CCollectionTemplate& t, const std::vector<std::uint8_t>& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    t.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

std::map<std::uint32_t, std::uint32_t> LinksOf(const CCollectionTemplate& t)
{
    std::map<std::uint32_t, std::uint32_t> result;
    for (int i = 0; i < t.GetLinkCount(); ++i) {
        CCollectionTemplate::vendorLink link;
        EXPECT_TRUE(t.GetLinkAt(i, link));
        EXPECT_TRUE(result.emplace(link.vendorField, link.tsField).second) << "tick kind visited twice";
    }
    return result;
}

TEST(CollectionTemplate, DefaultsNameTheTemplateListFile)
{
    CCollectionTemplate t;
    EXPECT_EQ(t.GetLinkCount(), 0);
    EXPECT_EQ(t.name, "");
    EXPECT_EQ(t.version, "1.0.0.1");
    EXPECT_EQ(t.fileName, "user\\zorv.itb");
    EXPECT_EQ(t.spareText, "");
}

TEST(CollectionTemplate, MapsEveryLinkedTickKindToItsField)
{
    const CCollectionTemplate t = MakeFullTemplate();
    ASSERT_EQ(t.GetLinkCount(), 11);
    for (const TickLink& link : kFullTemplate) {
        std::uint32_t field = 0;
        EXPECT_TRUE(t.GetTsField(link.vendorField, field)) << "tick kind " << link.vendorField;
        EXPECT_EQ(field, link.tsField) << "tick kind " << link.vendorField;
    }
}

TEST(CollectionTemplate, UnlinkedTickKindLeavesTheFieldAlone)
{
    const CCollectionTemplate t = MakeFullTemplate();
    for (std::uint32_t kind : {10u, 11u, 13u, 15u, 45u, 0xFFFFFFFFu}) {
        std::uint32_t field = 0xABCD;
        EXPECT_FALSE(t.GetTsField(kind, field)) << "tick kind " << kind;
        EXPECT_EQ(field, 0xABCDu);
    }
}

TEST(CollectionTemplate, GetLinkAtVisitsEachLinkOnceAndRefusesOutOfRange)
{
    const CCollectionTemplate t = MakeFullTemplate();
    std::map<std::uint32_t, std::uint32_t> expected;
    for (const TickLink& link : kFullTemplate) {
        expected[link.vendorField] = link.tsField;
    }
    EXPECT_EQ(LinksOf(t), expected);

    for (int index : {t.GetLinkCount(), t.GetLinkCount() + 1, -1}) {
        CCollectionTemplate::vendorLink out{77, 88};
        EXPECT_FALSE(t.GetLinkAt(index, out)) << "index " << index;
        EXPECT_EQ(out.tsField, 77u);
        EXPECT_EQ(out.vendorField, 88u);
    }
}

TEST(CollectionTemplate, StoresVersionSpareTextLinksAndName)
{
    CCollectionTemplate t;
    t.spareText = "sp";
    t.name = "Bid only";
    t.links[1] = {16384, 1};

    const std::vector<std::uint8_t> expected =
        ByteBuilder().Str("1.0.0.1").Str("sp").U32(1).U32(16384).U32(1).Str("Bid only").bytes;
    EXPECT_EQ(Store(t), expected);
}

TEST(CollectionTemplate, RoundTripKeepsNameAndLinkSet)
{
    CCollectionTemplate source = MakeFullTemplate();
    const std::vector<std::uint8_t> bytes = Store(source);

    CCollectionTemplate loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.name, "Full");
    EXPECT_EQ(LinksOf(loaded), LinksOf(source));
}

TEST(CollectionTemplate, LoadKeepsOwnVersionAndTheLastLinkOfATickKind)
{
    const std::vector<std::uint8_t> bytes = ByteBuilder()
                                                .Str("7.7.7.7")
                                                .Str("stored spare")
                                                .U32(3)
                                                .U32(4).U32(1)      // bid size from the bid kind...
                                                .U32(8192).U32(2)
                                                .U32(16384).U32(1)  // ...replaced by bid
                                                .Str("Dup")
                                                .bytes;
    CCollectionTemplate t;
    t.spareText = "own spare";
    t.links[14] = {1024, 14};  // a link the file does not list goes away

    Load(t, bytes);
    EXPECT_EQ(t.version, "1.0.0.1");
    EXPECT_EQ(t.spareText, "own spare");
    EXPECT_EQ(t.name, "Dup");
    const std::map<std::uint32_t, std::uint32_t> expected{{1, 16384}, {2, 8192}};
    EXPECT_EQ(LinksOf(t), expected);
}

TEST(CollectionTemplate, TruncatedArchiveThrowsAtEveryLength)
{
    CCollectionTemplate source = MakeFullTemplate();
    const std::vector<std::uint8_t> bytes = Store(source);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CCollectionTemplate t;
        CArchive ar(bytes.data(), length);
        EXPECT_THROW(t.Serialize(ar), CArchiveException) << "length " << length;
    }
}

TEST(CollectionTemplate, DamagedLinkCountFailsAtOnceAndKeepsTheLinks)
{
    const std::vector<std::uint8_t> bytes =
        ByteBuilder().Str("1.0.0.1").Str("").U32(0xFFFFFFFFu).U32(16384).U32(1).Str("X").bytes;
    CCollectionTemplate t = MakeFullTemplate();
    CArchive ar(bytes.data(), bytes.size());
    EXPECT_THROW(t.Serialize(ar), CArchiveException);
    EXPECT_EQ(t.GetLinkCount(), 11);
}

TEST(CollectionTemplate, CopyTakesLinksAndNameButNoTexts)
{
    CCollectionTemplate source = MakeFullTemplate();
    source.spareText = "spare";
    const CCollectionTemplate copy(source);
    EXPECT_EQ(copy.name, "Full");
    EXPECT_EQ(LinksOf(copy), LinksOf(source));
    EXPECT_EQ(copy.version, "");
    EXPECT_EQ(copy.fileName, "");
    EXPECT_EQ(copy.spareText, "");
}

TEST(CollectionTemplate, AssignmentReplacesLinksAndNameOnly)
{
    CCollectionTemplate source;
    source.name = "Source";
    source.version = "2.0";
    source.fileName = "other.itb";
    source.spareText = "source spare";
    source.links[2] = {8192, 2};

    CCollectionTemplate target = MakeFullTemplate();
    target.spareText = "target spare";
    target = source;

    EXPECT_EQ(target.name, "Source");
    const std::map<std::uint32_t, std::uint32_t> expected{{2, 8192}};
    EXPECT_EQ(LinksOf(target), expected);
    EXPECT_EQ(target.version, "1.0.0.1");
    EXPECT_EQ(target.fileName, "user\\zorv.itb");
    EXPECT_EQ(target.spareText, "target spare");
}

}  // namespace

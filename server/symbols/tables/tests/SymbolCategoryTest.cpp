#include "server/symbols/tables/SymbolCategory.h"

#include "framework/afx/Archive.h"
#include "server/symbols/config/tests/ByteBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(SymbolCategory, StoresSpareTextIdAndNameWithoutVersion)
{
    CSymbolCategory c;
    EXPECT_EQ(c.fileName, "zorv\\zorv.cdb");
    c.spareText = "sp";
    c.id = 12;
    c.name = "Forex";
    CArchive ar;
    c.Serialize(ar);
    EXPECT_EQ(ar.GetBuffer(), ByteBuilder().Str("sp").U32(12).Str("Forex").bytes);
}

TEST(SymbolCategory, LoadsAHandBuiltRecord)
{
    const std::vector<std::uint8_t> bytes = ByteBuilder().Str("").U32(8).Str("Index Option").bytes;
    CSymbolCategory c;
    c.spareText = "before";
    CArchive ar(bytes.data(), bytes.size());
    c.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    EXPECT_EQ(c.spareText, "");
    EXPECT_EQ(c.id, 8u);
    EXPECT_EQ(c.name, "Index Option");

    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CSymbolCategory cut;
        CArchive shortArchive(bytes.data(), length);
        EXPECT_THROW(cut.Serialize(shortArchive), CArchiveException) << "length " << length;
    }
}

TEST(SymbolCategory, AssignmentKeepsTheFileName)
{
    CSymbolCategory source;
    source.spareText = std::string("spare");
    source.id = 2;
    source.name = "Stock";
    source.fileName = std::string("other.cdb");
    CSymbolCategory target;
    target = source;
    EXPECT_EQ(target.spareText, "spare");
    EXPECT_EQ(target.id, 2u);
    EXPECT_EQ(target.name, "Stock");
    EXPECT_EQ(target.fileName, "zorv\\zorv.cdb");
}

}  // namespace

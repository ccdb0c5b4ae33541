#include "plugin/packet/ArrayShape.h"
#include "plugin/packet/DataPacket.h"
#include "plugin/packet/SupplierPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> Packet(std::int32_t id, std::uint8_t type, std::int32_t count, std::size_t recordBytes)
{
    std::vector<std::uint8_t> bytes(DataPacket::HeaderSize + recordBytes, 0xAB);
    DataPacket::WriteHeader({id, 5, type, count}, bytes.data());
    return bytes;
}

TEST(DataPacketTest, RecordSizesByType)
{
    const std::size_t expected[] = {12, 16, 56, 56, 60, 0, 0};
    for (std::uint8_t type = 0; type < 7; ++type)
        EXPECT_EQ(DataPacket::RecordSize(type), expected[type]) << int(type);
    EXPECT_EQ(DataPacket::RecordSize(255), 0u);
}

TEST(DataPacketTest, AcceptsPacketsWhoseRecordsFit)
{
    struct Case {
        std::uint8_t type;
        std::int32_t count;
        std::size_t bytesAfterHeader;
    } cases[] = {{0, 3, 36}, {1, 2, 32}, {2, 1, 56}, {4, 2, 120}, {2, 0, 0}, {1, 1, 40} /* loader's VT_I2 slack */};
    for (const Case& c : cases) {
        auto bytes = Packet(7, c.type, c.count, c.bytesAfterHeader);
        DataPacket::ParsedPacket packet;
        ASSERT_TRUE(DataPacket::ParseDataPacket(bytes.data(), bytes.size(), packet)) << int(c.type) << "/" << c.count;
        EXPECT_EQ(packet.header.symbolId, 7);
        EXPECT_EQ(packet.header.dataKind, 5);
        EXPECT_EQ(packet.header.recordType, c.type);
        EXPECT_EQ(packet.header.recordCount, c.count);
        EXPECT_EQ(packet.records, bytes.data() + 16);
        EXPECT_EQ(packet.recordBytes, c.count * DataPacket::RecordSize(c.type));
    }
}

TEST(DataPacketTest, RefusesDamagedPackets)
{
    struct Case {
        const char* what;
        std::uint8_t type;
        std::int32_t count;
        std::size_t bytesAfterHeader;
    } cases[] = {
        {"type 5", 5, 0, 0},
        {"type 255", 255, 1, 64},
        {"negative count", 1, -1, 64},
        {"count past the bytes", 2, 2, 111},
        {"count that wraps 32 bits", 4, 0x04444445, 60},  // 0x04444445 * 60 = 2^32 + 12
        {"largest count", 1, INT32_MAX, 16},
    };
    for (const Case& c : cases) {
        auto bytes = Packet(1, c.type, c.count, c.bytesAfterHeader);
        DataPacket::ParsedPacket packet;
        EXPECT_FALSE(DataPacket::ParseDataPacket(bytes.data(), bytes.size(), packet)) << c.what;
        EXPECT_EQ(packet.records, nullptr) << c.what;
    }
    auto header = Packet(1, 0, 0, 0);
    DataPacket::ParsedPacket packet;
    EXPECT_FALSE(DataPacket::ParseDataPacket(header.data(), 15, packet)) << "header cut short";
    EXPECT_FALSE(DataPacket::ParseDataPacket(nullptr, 0, packet)) << "no data";
}

TEST(DataPacketTest, HeaderReservedBytesAreNotRead)
{
    auto bytes = Packet(0x01020304, 1, 1, 16);
    for (int i = 6; i < 12; ++i)
        bytes[i] = 0xFF;
    DataPacket::ParsedPacket packet;
    ASSERT_TRUE(DataPacket::ParseDataPacket(bytes.data(), bytes.size(), packet));
    EXPECT_EQ(packet.header.symbolId, 0x01020304);
    EXPECT_EQ(packet.header.recordCount, 1);
}

TEST(ArrayShapeTest, OnlyOneDimensionalArraysByValue)
{
    struct Case {
        const char* what;
        ArrayShape shape;
        bool ok;
        std::size_t bytes;
    } cases[] = {
        {"VT_ARRAY|VT_I2", {0x2002, 1, 100, 2}, true, 200},
        {"VT_ARRAY|VT_UI1", {0x2011, 1, 76, 1}, true, 76},
        {"empty", {0x2011, 1, 0, 1}, true, 0},
        {"not an array", {0x0002, 1, 100, 2}, false, 0},
        {"by reference", {0x6002, 1, 100, 2}, false, 0},
        {"two dimensions", {0x2002, 2, 100, 2}, false, 0},
        {"no dimension", {0x2002, 0, 100, 2}, false, 0},
        {"element size 0", {0x2002, 1, 100, 0}, false, 0},
        {"negative count", {0x2002, 1, -1, 2}, false, 0},
    };
    for (const Case& c : cases) {
        std::size_t bytes = 0;
        EXPECT_EQ(ArrayShapeCheck::PacketBytes(c.shape, bytes), c.ok) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
    }
}

TEST(SupplierPacketTest, FieldsAtThePlatformsOffsets)
{
    SupplierPacket::Fields fields;
    fields.ansiName = "MSFT";
    fields.exchangeCode = 0x0112;  // only the low 8 bits travel
    fields.category = 2;
    fields.dataKind = 3;
    fields.recordType = 4;
    fields.blockAddress = 0x11223344;
    fields.recordCount = 0x01020304;
    std::uint8_t out[40];
    std::fill(out, out + 40, 0xCC);
    ASSERT_TRUE(SupplierPacket::Build(fields, 4, out));
    const std::uint8_t expected[40] = {0,    0,    0,    0,    'M',  'S',  'F',  'T',  0, 0, 0, 0, 0, 0,
                                       0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0x12, 2, 0, 3,
                                       4,    0,    0,    0,    0x44, 0x33, 0x22, 0x11, 4, 3, 2, 1};
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 40), std::vector<std::uint8_t>(expected, expected + 40));
}

TEST(SupplierPacketTest, WideBuildCarriesTheWholeAddress)
{
    SupplierPacket::Fields fields;
    fields.ansiName = "X";
    fields.blockAddress = 0x0102030405060708ull;
    fields.recordCount = 9;
    std::uint8_t out[48];
    ASSERT_EQ(SupplierPacket::Size(8), 48u);
    ASSERT_TRUE(SupplierPacket::Build(fields, 8, out));
    EXPECT_EQ(out[32], 0x08);
    EXPECT_EQ(out[39], 0x01);
    EXPECT_EQ(out[40], 9);
    EXPECT_EQ(out[44], 0);
}

TEST(SupplierPacketTest, NameMustFitItsField)
{
    SupplierPacket::Fields fields;
    std::uint8_t out[48] = {};
    fields.ansiName = std::string(19, 'A');
    EXPECT_TRUE(SupplierPacket::Build(fields, 4, out));
    EXPECT_EQ(out[4 + 18], 'A');
    EXPECT_EQ(out[4 + 19], 0);
    std::fill(out, out + 48, 0x5A);
    fields.ansiName = std::string(20, 'A');
    EXPECT_FALSE(SupplierPacket::Build(fields, 4, out));
    fields.ansiName = std::string("A\0B", 3);
    EXPECT_FALSE(SupplierPacket::Build(fields, 4, out));
    EXPECT_EQ(out[0], 0x5A) << "a refused name writes nothing";
}

}  // namespace

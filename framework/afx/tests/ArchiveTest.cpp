#include "framework/afx/Archive.h"
#include "framework/afx/OleDateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Store(const std::string& text)
{
    CArchive ar;
    ar << text;
    return ar.GetBuffer();
}

std::string Load(const std::vector<std::uint8_t>& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    std::string text;
    ar >> text;
    EXPECT_EQ(ar.GetRemaining(), 0u);
    return text;
}

}  // namespace

TEST(Archive, ScalarsAreLittleEndian)
{
    CArchive ar;
    ar << std::uint8_t{0x12} << std::uint16_t{0x3456} << std::int32_t{-2} << std::uint64_t{0x0102030405060708ull}
       << 1.5 << 2.0f;
    const std::vector<std::uint8_t> expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1,
                                                0,    0,    0,    0,    0,    0,    0xF8, 0x3F, 0, 0, 0, 0x40};
    EXPECT_EQ(ar.GetBuffer(), expected);

    CArchive in(expected.data(), expected.size());
    std::uint8_t b = 0;
    std::uint16_t w = 0;
    std::int32_t l = 0;
    std::uint64_t q = 0;
    double d = 0;
    float f = 0;
    in >> b >> w >> l >> q >> d >> f;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(q, 0x0102030405060708ull);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(f, 2.0f);
}

TEST(Archive, StringLengthPrefixAtEachBoundary)
{
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const std::vector<std::uint8_t> bytes = Store(text);
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin()));
        EXPECT_EQ(Load(bytes), text);
    }
}

TEST(Archive, TruncatedInputThrowsWithoutReadingPastTheData)
{
    const std::vector<std::vector<std::uint8_t>> broken = {
        {},                                      // no length byte
        {0x05, 'a', 'b'},                        // short text
        {0xFF, 0x10},                            // short 16-bit length
        {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00},    // short 32-bit length
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},  // 2 GiB announced, one byte there
        {0xFF, 0xFE, 0xFF, 0x01, 'a', 0},        // wide-character marker
    };
    for (const auto& bytes : broken) {
        CArchive ar(bytes.data(), bytes.size());
        std::string text;
        EXPECT_THROW(ar >> text, CArchiveException);
    }
    const std::vector<std::uint8_t> three = {1, 2, 3};
    CArchive ar(three.data(), three.size());
    std::uint32_t value = 0;
    EXPECT_THROW(ar >> value, CArchiveException);
}

TEST(Archive, ReadStringRefusesTextsLongerThanTheField)
{
    const std::vector<std::uint8_t> bytes = Store(std::string(256, 'a'));
    CArchive ar(bytes.data(), bytes.size());
    EXPECT_THROW(ar.ReadString(255), CArchiveException);
    CArchive again(bytes.data(), bytes.size());
    EXPECT_EQ(again.ReadString(256).size(), 256u);
}

TEST(Archive, FixedBufferThrowsInsteadOfOverrunning)
{
    std::uint8_t buffer[8] = {};
    buffer[6] = 0xAA;
    CArchive ar(CArchive::store, buffer, 6);
    ar << std::uint32_t{1};
    EXPECT_THROW(ar << std::uint32_t{2}, CArchiveException);
    EXPECT_EQ(buffer[6], 0xAA);
    EXPECT_EQ(ar.GetPosition(), 4u);
}

TEST(Archive, OleDateIsStatusThenDays)
{
    COleDateTime date(2024, 3, 1, 12, 0, 0);
    CArchive ar;
    ar << date;
    ASSERT_EQ(ar.GetBuffer().size(), 12u);
    EXPECT_EQ(ar.GetBuffer()[0], 0);

    CArchive in(ar.GetBuffer().data(), ar.GetBuffer().size());
    COleDateTime back;
    in >> back;
    EXPECT_EQ(back, date);
    EXPECT_EQ(back.GetStatus(), COleDateTime::valid);

    std::vector<std::uint8_t> nullDate = ar.GetBuffer();
    nullDate[0] = 2;
    CArchive in2(nullDate.data(), nullDate.size());
    in2 >> back;
    EXPECT_EQ(back.GetStatus(), COleDateTime::null);
}

TEST(Archive, DirectionIsEnforced)
{
    CArchive out;
    std::uint8_t b = 0;
    EXPECT_THROW(out >> b, CArchiveException);
    const std::uint8_t data[1] = {1};
    CArchive in(data, 1);
    EXPECT_THROW(in << b, CArchiveException);
}

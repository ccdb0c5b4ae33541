#include "server/feed/records/VendorData.h"

#include "framework/afx/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Store(CVendorData& record)
{
    CArchive ar;
    record.Serialize(ar);
    return ar.GetBuffer();
}

CVendorField Field(std::uint32_t kind, double value, std::uint32_t size, const std::string& text)
{
    CVendorField field;
    field.m_kind = kind;
    field.m_value = value;
    field.m_size = size;
    field.SetText(text);
    return field;
}

CVendorData FilledVendorRecord()
{
    CVendorData record;
    record.m_firstWord = 0x01020304;
    record.m_secondWord = 0x0A0B0C0D;
    record.m_symbol = "MSFT";
    record.m_secType = "STK";
    record.m_expiry = "200612";
    record.m_exchange = "SMART";
    record.m_currency = "USD";
    record.m_strike = 27.5;
    record.m_right = "C";
    record.m_localSymbol = "MSFT LOCAL";
    record.m_fields.push_back(Field(1, 27.25, 0, ""));
    record.m_fields.push_back(Field(0, 0.0, 300, "size"));
    record.m_fields.push_back(Field(4, 27.3, 0, std::string(254, 'x')));
    record.m_fields[1].m_reserved = 9;
    record.m_fields[1].m_firstTime = COleDateTime(2006, 11, 3, 9, 30, 0);
    record.m_fields[1].m_secondTime.SetStatus(COleDateTime::null);
    return record;
}

TEST(VendorData, EmptyRecordArchivesTwentyBytesAndItsStrings)
{
    CVendorData record;
    EXPECT_EQ(Store(record).size(), 20u + 7u);
    EXPECT_EQ(record.GetArchiveSize(), 44u + 7u);

    record.m_symbol = "IBM";
    record.m_localSymbol = std::string(300, 'L');
    EXPECT_EQ(Store(record).size(), 20u + 7u + 3u + 2u + 300u);
    EXPECT_EQ(record.GetArchiveSize(), 44u + 7u + 3u + 2u + 300u);
}

TEST(VendorData, FieldWithEmptyTextArchivesFortyFourBytes)
{
    CVendorData record;
    record.m_fields.push_back(Field(2, 1.5, 0, ""));
    const std::vector<std::uint8_t> bytes = Store(record);
    ASSERT_EQ(bytes.size(), 27u + 44u);
    // The text length is the last word of the entry: 1, the terminator alone.
    EXPECT_EQ(bytes[bytes.size() - 2], 1);
    EXPECT_EQ(bytes[bytes.size() - 1], 0);
    EXPECT_EQ(record.GetArchiveSize(), 51u + 83u);
}

TEST(VendorData, ArchiveFormOrderAndFieldEntry)
{
    CVendorData record;
    record.m_symbol = "A";
    record.m_firstWord = 0x11;
    record.m_secondWord = 0x22;
    record.m_secType = "S";
    record.m_strike = 2.0;
    record.m_fields.push_back(Field(4, 0.0, 0x33, "ab"));
    const std::vector<std::uint8_t> bytes = Store(record);
    const std::vector<std::uint8_t> head = {1, 'A', 0x22, 0, 0, 0, 0x11, 0, 0, 0, 1, 'S', 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 1, 0, 0, 0};
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);
    // Entry: reserved 2, value 8, size 4, kind 4, two dates 24, length 2, text with terminator.
    const std::size_t entry = head.size();
    ASSERT_EQ(bytes.size(), entry + 44 + 3);
    EXPECT_EQ(bytes[entry + 10], 0x33);
    EXPECT_EQ(bytes[entry + 14], 4);
    EXPECT_EQ(bytes[entry + 42], 3);
    EXPECT_EQ(bytes[entry + 44], 'a');
    EXPECT_EQ(bytes[entry + 46], 0);
}

TEST(VendorData, RoundTripKeepsEveryFieldInOrder)
{
    CVendorData source = FilledVendorRecord();
    const std::vector<std::uint8_t> bytes = Store(source);
    EXPECT_LE(bytes.size(), source.GetArchiveSize());

    CVendorData target;
    target.m_fields.push_back(Field(9, 9.0, 9, "stale"));
    CArchive in(bytes.data(), bytes.size());
    target.Serialize(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_EQ(target.m_firstWord, source.m_firstWord);
    EXPECT_EQ(target.m_secondWord, source.m_secondWord);
    EXPECT_EQ(target.m_symbol, source.m_symbol);
    EXPECT_EQ(target.m_secType, source.m_secType);
    EXPECT_EQ(target.m_expiry, source.m_expiry);
    EXPECT_EQ(target.m_exchange, source.m_exchange);
    EXPECT_EQ(target.m_currency, source.m_currency);
    EXPECT_EQ(target.m_strike, source.m_strike);
    EXPECT_EQ(target.m_right, source.m_right);
    EXPECT_EQ(target.m_localSymbol, source.m_localSymbol);
    EXPECT_EQ(target.m_fields, source.m_fields);

    CVendorData assigned;
    assigned = source;
    EXPECT_EQ(assigned.m_fields, source.m_fields);
    EXPECT_EQ(assigned.m_localSymbol, source.m_localSymbol);
}

TEST(VendorData, ArchiveSizeIsNeverBelowWhatIsWritten)
{
    CVendorData record = FilledVendorRecord();
    for (std::string* text : {&record.m_symbol, &record.m_secType, &record.m_expiry, &record.m_exchange,
                              &record.m_currency, &record.m_right, &record.m_localSymbol}) {
        text->assign(400, 'q');
    }
    EXPECT_GE(record.GetArchiveSize(), Store(record).size());
}

TEST(VendorField, TextIsCappedSoItsTerminatorFits)
{
    CVendorField field;
    field.SetText(std::string(400, 'z'));
    EXPECT_EQ(field.GetText(), std::string(254, 'z'));
    EXPECT_EQ(field.GetArchiveSize(), 44u + 255u);
}

std::vector<std::uint8_t> RecordWithTextLength(std::uint16_t length, std::size_t bytesFollowing)
{
    CVendorData record;
    record.m_fields.push_back(Field(4, 1.0, 0, ""));
    std::vector<std::uint8_t> bytes = Store(record);
    bytes[bytes.size() - 2] = static_cast<std::uint8_t>(length);
    bytes[bytes.size() - 1] = static_cast<std::uint8_t>(length >> 8);
    bytes.insert(bytes.end(), bytesFollowing, 'T');
    return bytes;
}

TEST(VendorField, TextLongerThanItsMemberIsRejectedOnRead)
{
    const std::vector<std::uint8_t> tooLong = RecordWithTextLength(256, 256);
    CVendorData target;
    CArchive in(tooLong.data(), tooLong.size());
    EXPECT_THROW(target.Serialize(in), CArchiveException);

    // The longest that fits, even without its terminator, is read and terminated.
    const std::vector<std::uint8_t> longest = RecordWithTextLength(255, 255);
    CArchive fits(longest.data(), longest.size());
    target.Serialize(fits);
    ASSERT_EQ(target.m_fields.size(), 1u);
    EXPECT_EQ(target.m_fields[0].GetText(), std::string(254, 'T'));
}

TEST(VendorData, TruncatedOrInflatedArchivesRaiseTheArchiveException)
{
    CVendorData source = FilledVendorRecord();
    const std::vector<std::uint8_t> bytes = Store(source);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CVendorData target;
        CArchive in(bytes.data(), length);
        EXPECT_THROW(target.Serialize(in), CArchiveException) << length;
    }

    // A field count far beyond the data.
    CVendorData empty;
    std::vector<std::uint8_t> inflated = Store(empty);
    inflated[inflated.size() - 1] = 0x7F;
    CArchive in(inflated.data(), inflated.size());
    EXPECT_THROW(empty.Serialize(in), CArchiveException);
}

}  // namespace

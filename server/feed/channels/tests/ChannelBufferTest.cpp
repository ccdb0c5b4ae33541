#include "server/feed/channels/ChannelBuffer.h"
#include "server/feed/channels/tests/ChannelTestRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ChannelBufferTest : public ::testing::Test {
protected:
    ChannelBufferTest() : view(CChannelBuffer::kSize + 16, 0xEE), buffer(view.data()) { buffer.Initialize(); }

    // Bytes past the mapping's end must never be touched.
    bool GuardIntact() const
    {
        for (std::size_t i = CChannelBuffer::kSize; i < view.size(); ++i) {
            if (view[i] != 0xEE) {
                return false;
            }
        }
        return true;
    }

    std::vector<std::uint8_t> view;
    CChannelBuffer buffer;
};

ChannelTestRecord Record(std::uint32_t sequence, std::size_t textLength = 10)
{
    return ChannelTestRecord{sequence, std::string(textLength, 'a' + sequence % 26)};
}

}  // namespace

TEST_F(ChannelBufferTest, FreshBufferHasTheEmptyHeader)
{
    EXPECT_EQ(buffer.GetWriteOffset(), 8u);
    EXPECT_EQ(buffer.GetCount(), 0u);
    std::vector<ChannelTestRecord> out;
    EXPECT_EQ(buffer.ReadAll(out), 0u);
    EXPECT_EQ(buffer.GetWriteOffset(), 8u);
}

TEST_F(ChannelBufferTest, RecordsComeBackInOrderAndTheBufferEmpties)
{
    ASSERT_TRUE(buffer.AppendEstimated(Record(1)));
    ASSERT_TRUE(buffer.AppendFixedSize(Record(2, 300), ChannelTestRecord::kChannelObjectSize));
    EXPECT_EQ(buffer.GetCount(), 2u);
    EXPECT_EQ(buffer.GetWriteOffset(), 8u + (4u + 1u + 10u) + (4u + 3u + 300u));

    std::vector<ChannelTestRecord> out;
    EXPECT_EQ(buffer.ReadAll(out), 2u);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].sequence, 1u);
    EXPECT_EQ(out[1].text, std::string(300, 'c'));
    EXPECT_EQ(buffer.GetWriteOffset(), 8u);
    EXPECT_EQ(buffer.GetCount(), 0u);
}

TEST_F(ChannelBufferTest, FixedSizeAppendStopsBelowTheReserve)
{
    // Records of 15 bytes judged by an object size of 112: accepted while W + 112 <= 63,487.
    std::uint32_t accepted = 0;
    while (buffer.AppendFixedSize(Record(accepted), ChannelTestRecord::kChannelObjectSize)) {
        ++accepted;
    }
    const std::uint32_t last = buffer.GetWriteOffset();
    EXPECT_GT(last + 112, CChannelBuffer::kLimit);
    EXPECT_LE(last - 15 + 112, CChannelBuffer::kLimit);
    EXPECT_EQ(buffer.GetCount(), accepted);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(ChannelBufferTest, EstimatedAppendUsesTwiceTheArchiveSize)
{
    // A 40,000-byte record fits an empty buffer by its size but not by twice its size.
    EXPECT_FALSE(buffer.AppendEstimated(Record(1, 40000)));
    EXPECT_TRUE(buffer.AppendEstimated(Record(1, 30000)));
    EXPECT_FALSE(buffer.AppendEstimated(Record(2, 20000)));
    EXPECT_EQ(buffer.GetCount(), 1u);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(ChannelBufferTest, RecordThatDoesNotSerialiseWholeLeavesTheHeaderAsItWas)
{
    // The fixed-size rule judges by the object size, so a long text can pass the check and
    // still not fit the room the archive gets: it must not be counted.
    ASSERT_TRUE(buffer.AppendEstimated(Record(1)));
    const std::uint32_t offset = buffer.GetWriteOffset();
    EXPECT_FALSE(buffer.AppendFixedSize(Record(2, 65000), ChannelTestRecord::kChannelObjectSize));
    EXPECT_TRUE(buffer.LastStoreFailed());
    EXPECT_EQ(buffer.GetWriteOffset(), offset);
    EXPECT_EQ(buffer.GetCount(), 1u);
    EXPECT_TRUE(GuardIntact());

    std::vector<ChannelTestRecord> out;
    EXPECT_EQ(buffer.ReadAll(out), 1u);
}

TEST_F(ChannelBufferTest, AppendRangeWritesWhatFitsAndCountsIt)
{
    std::vector<ChannelTestRecord> records;
    for (std::uint32_t i = 0; i < 100; ++i) {
        records.push_back(Record(i, 1000));
    }
    const std::size_t written = buffer.AppendRange(records, 10);
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, 90u);
    EXPECT_EQ(buffer.GetCount(), written);
    std::vector<ChannelTestRecord> out;
    buffer.ReadAll(out);
    ASSERT_EQ(out.size(), written);
    EXPECT_EQ(out.front().sequence, 10u);
    EXPECT_EQ(out.back().sequence, 10u + written - 1);
}

TEST_F(ChannelBufferTest, DamagedHeaderIsNeitherReadNorWrittenPast)
{
    // A write offset beyond the mapping: the buffer starts again instead of writing past it.
    view[0] = 0xFF;
    view[1] = 0xFF;
    view[2] = 0x01;
    EXPECT_TRUE(buffer.AppendEstimated(Record(1)));
    EXPECT_EQ(buffer.GetCount(), 1u);
    EXPECT_TRUE(GuardIntact());

    // A count larger than the records there: the read keeps what loads and empties the buffer.
    view[4] = 50;
    std::vector<ChannelTestRecord> out;
    EXPECT_EQ(buffer.ReadAll(out), 1u);
    EXPECT_TRUE(buffer.LastReadFailed());
    EXPECT_EQ(buffer.GetCount(), 0u);
}

namespace {

// Another kind of record on the same channel: three words, which the test record's reader
// takes as a sequence number and a text of 2 characters, leaving bytes over.
struct OtherKindRecord {
    std::uint32_t words[3] = {7, 2, 0x4141};

    int GetArchiveSize() const { return 12; }
    void Serialize(CArchive& ar)
    {
        for (std::uint32_t& word : words) {
            if (ar.IsStoring()) {
                ar << word;
            } else {
                ar >> word;
            }
        }
    }
};

}  // namespace

TEST_F(ChannelBufferTest, RecordsOfAnotherKindAreReportedEvenWhenTheyLoad)
{
    struct Case {
        const char* what;
        int before;  // records of the reader's kind ahead of the other kind's
        int others;
    };
    const Case cases[] = {
        {"only another kind", 0, 1},
        {"another kind after records of this kind", 2, 3},
    };
    for (const Case& c : cases) {
        buffer.Initialize();
        for (int i = 0; i < c.before; ++i) {
            ASSERT_TRUE(buffer.AppendEstimated(Record(static_cast<std::uint32_t>(i))));
        }
        for (int i = 0; i < c.others; ++i) {
            ASSERT_TRUE(buffer.AppendEstimated(OtherKindRecord{}));
        }
        std::vector<ChannelTestRecord> out;
        buffer.ReadAll(out);
        EXPECT_TRUE(buffer.LastReadFailed()) << c.what;
        EXPECT_EQ(buffer.GetLastAnnounced(), static_cast<std::uint32_t>(c.before + c.others)) << c.what;
        ASSERT_GE(out.size(), static_cast<std::size_t>(c.before)) << c.what;
        EXPECT_EQ(buffer.GetCount(), 0u) << c.what;
    }

    // A clean read clears the report.
    ASSERT_TRUE(buffer.AppendEstimated(Record(1)));
    std::vector<ChannelTestRecord> out;
    EXPECT_EQ(buffer.ReadAll(out), 1u);
    EXPECT_FALSE(buffer.LastReadFailed());
}

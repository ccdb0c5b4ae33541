// Feed records written and announced per batch: order kept, nothing lost when the channel
// fills or the main window falls behind, one announcement for a batch the channel takes.
#include "server/feed/feedthread/FeedRecordBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A feed channel that takes `capacity` records, and the main window behind it, which takes
// everything in the channel when an announcement comes unless it is stuck.
class CFakeChannel : public IFeedChannelSink {
public:
    struct Received {
        unsigned code;
        std::string symbol;
    };

    explicit CFakeChannel(std::size_t capacity) : capacity(capacity) {}

    std::size_t WriteRecords(const CVendorData* records, std::size_t count) override
    {
        ++holds;
        const std::size_t room = capacity - std::min(capacity, channel.size());
        const std::size_t written = std::min(room, count);
        channel.insert(channel.end(), records, records + written);
        return written;
    }
    void AnnounceRecords(unsigned code) override
    {
        announcements.push_back(code);
        if (onAnnounce) {
            onAnnounce();
        }
        if (stuck) {
            return;
        }
        for (const CVendorData& record : channel) {
            received.push_back({code, record.m_symbol});
        }
        channel.clear();
    }
    void Pause(unsigned milliseconds) override { pausedMs += milliseconds; }

    std::vector<std::string> ReceivedSymbols() const
    {
        std::vector<std::string> out;
        for (const Received& r : received) {
            out.push_back(r.symbol);
        }
        return out;
    }

    std::size_t capacity;
    bool stuck = false;
    std::vector<CVendorData> channel;
    std::vector<Received> received;
    std::vector<unsigned> announcements;
    int holds = 0;
    unsigned pausedMs = 0;
    std::function<void()> onAnnounce;
};

CVendorData Record(std::size_t sequence)
{
    CVendorData record;
    record.m_symbol = "R" + std::to_string(sequence);
    return record;
}

std::vector<std::string> Symbols(std::size_t first, std::size_t count)
{
    std::vector<std::string> out;
    for (std::size_t i = first; i < first + count; ++i) {
        out.push_back("R" + std::to_string(i));
    }
    return out;
}

void AddRecords(CFeedRecordBatch& batch, std::size_t first, std::size_t count, unsigned code = 1)
{
    for (std::size_t i = first; i < first + count; ++i) {
        ASSERT_TRUE(batch.Add(Record(i), code));
    }
}

}  // namespace

// A batch that fits is one write and one announcement; a larger one is split into as many parts
// as the channel needs, each announced, and the main window gets every record in order.
TEST(FeedRecordBatchTest, BatchIsWrittenInPartsTheChannelTakesAndArrivesWhole)
{
    struct Case {
        std::size_t records;
        std::size_t capacity;
        std::size_t announcements;
    };
    const Case cases[] = {
        {1, 10, 1},
        {10, 10, 1},
        {11, 10, 2},
        {25, 10, 3},
        {999, 400, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("records " + std::to_string(c.records) + ", channel " + std::to_string(c.capacity));
        CFakeChannel channel(c.capacity);
        CFeedRecordBatch batch(channel);
        AddRecords(batch, 0, c.records);
        EXPECT_TRUE(channel.received.empty()) << "nothing goes before the flush";
        EXPECT_TRUE(batch.Flush());
        EXPECT_EQ(channel.ReceivedSymbols(), Symbols(0, c.records));
        EXPECT_EQ(channel.announcements.size(), c.announcements);
        EXPECT_EQ(channel.holds, static_cast<int>(c.announcements));
        EXPECT_TRUE(batch.IsEmpty());
    }
}

TEST(FeedRecordBatchTest, EmptyBatchWritesAndAnnouncesNothing)
{
    CFakeChannel channel(10);
    CFeedRecordBatch batch(channel);
    EXPECT_TRUE(batch.Flush());
    EXPECT_EQ(channel.holds, 0);
    EXPECT_TRUE(channel.announcements.empty());
}

// Ticks and request-answered records keep their order, and each part is announced with the code
// of its records.
TEST(FeedRecordBatchTest, RunsOfOneCodeAreAnnouncedWithTheirCodeInOrder)
{
    CFakeChannel channel(100);
    CFeedRecordBatch batch(channel);
    const unsigned codes[] = {1, 1, 13, 13, 13, 1};
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        ASSERT_TRUE(batch.Add(Record(i), codes[i]));
    }
    ASSERT_TRUE(batch.Flush());
    EXPECT_EQ(channel.announcements, (std::vector<unsigned>{1, 13, 1}));
    ASSERT_EQ(channel.received.size(), std::size(codes));
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        EXPECT_EQ(channel.received[i].symbol, "R" + std::to_string(i));
        EXPECT_EQ(channel.received[i].code, codes[i]);
    }
}

// A main window that does not drain: the batch tries a bounded number of times, keeps the rest,
// takes new records behind it, and everything arrives in order once the window drains again.
TEST(FeedRecordBatchTest, FullChannelKeepsRecordsUntilTheMainWindowDrains)
{
    CFakeChannel channel(4);
    channel.stuck = true;
    CFeedRecordBatch batch(channel);
    AddRecords(batch, 0, 10);
    EXPECT_FALSE(batch.Flush());
    EXPECT_EQ(batch.GetPendingCount(), 6u);
    EXPECT_EQ(channel.pausedMs, CFeedRecordBatch::kRoomRetries * CFeedRecordBatch::kRoomPauseMs);
    EXPECT_LE(channel.announcements.size(), CFeedRecordBatch::kRoomRetries + 1);

    AddRecords(batch, 10, 3);
    channel.stuck = false;
    EXPECT_TRUE(batch.Flush());
    EXPECT_EQ(channel.ReceivedSymbols(), Symbols(0, 13));
    EXPECT_EQ(batch.GetDroppedCount(), 0u);
}

// A long read flushes on its own every kFlushAt records, so its first records do not wait for
// its end; the rest waits for the flush.
TEST(FeedRecordBatchTest, LongStretchFlushesEveryThousandRecords)
{
    CFakeChannel channel(100000);
    CFeedRecordBatch batch(channel);
    AddRecords(batch, 0, CFeedRecordBatch::kFlushAt * 2 + 7);
    EXPECT_EQ(channel.received.size(), CFeedRecordBatch::kFlushAt * 2);
    EXPECT_EQ(channel.announcements.size(), 2u);
    EXPECT_EQ(batch.GetPendingCount(), 7u);
    EXPECT_TRUE(batch.Flush());
    EXPECT_EQ(channel.ReceivedSymbols(), Symbols(0, CFeedRecordBatch::kFlushAt * 2 + 7));
}

// Only a main window that takes nothing for good fills the batch to its cap: then new records are
// refused and counted, and the ones kept still arrive, in order.
TEST(FeedRecordBatchTest, BatchAtItsCapRefusesAndCountsNewRecords)
{
    CFakeChannel channel(0);
    CFeedRecordBatch batch(channel);
    AddRecords(batch, 0, CFeedRecordBatch::kMaxPending);
    EXPECT_FALSE(batch.Add(Record(CFeedRecordBatch::kMaxPending), 1));
    EXPECT_FALSE(batch.Add(Record(CFeedRecordBatch::kMaxPending + 1), 1));
    EXPECT_EQ(batch.GetDroppedCount(), 2u);
    EXPECT_EQ(batch.GetPendingCount(), CFeedRecordBatch::kMaxPending);

    channel.capacity = 1000;
    EXPECT_TRUE(batch.Flush());
    EXPECT_EQ(channel.ReceivedSymbols(), Symbols(0, CFeedRecordBatch::kMaxPending));
}

// An announcement is a send: what runs inside it may add records (they follow the batch) or
// clear the batch at shut-down (the flush stops without touching what is gone).
TEST(FeedRecordBatchTest, WorkInsideAnAnnouncementIsSafe)
{
    CFakeChannel channel(3);
    CFeedRecordBatch batch(channel);
    std::size_t next = 6;
    channel.onAnnounce = [&] {
        if (next < 8) {
            batch.Add(Record(next++), 1);
        }
    };
    AddRecords(batch, 0, 6);
    EXPECT_TRUE(batch.Flush());
    EXPECT_EQ(channel.ReceivedSymbols(), Symbols(0, 8));

    CFakeChannel closing(2);
    CFeedRecordBatch cleared(closing);
    closing.onAnnounce = [&] { cleared.Clear(); };
    AddRecords(cleared, 0, 5);
    EXPECT_TRUE(cleared.Flush());
    EXPECT_TRUE(cleared.IsEmpty());
    EXPECT_EQ(closing.ReceivedSymbols(), Symbols(0, 2));
}

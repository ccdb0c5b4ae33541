#pragma once

#include "server/feed/feedthread/FeedChannelSink.h"
#include "server/feed/records/VendorData.h"

#include <cstddef>
#include <vector>

// The feed records of one stretch of work of the feed thread (everything decoded from one read
// of the TWS socket), written into the feed channel together and announced once, instead of
// one mutex hold and one cross-thread send per record.
//
// Records keep their order and their announcement code: a run of records of one code is
// written and announced as one part, and a part the channel cannot take at once is split: what
// fits is written and announced (the main window drains the channel while it handles the
// announcement), then the rest follows. When the main window leaves the channel full, the batch
// retries a few times and then keeps what is left for the next flush, so a slow main window
// costs time, never records. Only a batch at its cap (the main window gone for good) refuses
// new records, and counts them.
class CFeedRecordBatch {
public:
    // A flush is due inside the stretch once this many records wait, so one long read neither
    // delays the first records nor grows the batch without bound.
    static constexpr std::size_t kFlushAt = 1000;
    // The most records kept while the main window does not drain the channel.
    static constexpr std::size_t kMaxPending = 100000;
    // Tries with a full channel within one flush, kRoomPauseMs apart.
    static constexpr unsigned kRoomRetries = 50;
    static constexpr unsigned kRoomPauseMs = 1;

    explicit CFeedRecordBatch(IFeedChannelSink& sink) : m_sink(sink) {}

    CFeedRecordBatch(const CFeedRecordBatch&) = delete;
    CFeedRecordBatch& operator=(const CFeedRecordBatch&) = delete;

    // Queues a record behind the others; false when the batch is at its cap and the record
    // was dropped. Flushes on its own every kFlushAt records.
    bool Add(const CVendorData& record, unsigned code);
    // Writes and announces everything queued, part by part; true when nothing is left.
    bool Flush();
    // Forgets what is queued (the feed is shutting down: nothing more is written).
    void Clear();

    bool IsEmpty() const { return m_records.empty(); }
    std::size_t GetPendingCount() const { return m_records.size(); }
    // Records refused since the start because the batch was at its cap.
    std::size_t GetDroppedCount() const { return m_dropped; }

private:
    // Where the run of records with the code of records[start] ends.
    std::size_t RunEnd(std::size_t start) const;

    IFeedChannelSink& m_sink;
    std::vector<CVendorData> m_records;
    std::vector<unsigned> m_codes;
    std::size_t m_dropped = 0;
    bool m_flushing = false;
};

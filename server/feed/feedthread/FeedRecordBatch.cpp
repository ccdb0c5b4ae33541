#include "server/feed/feedthread/FeedRecordBatch.h"

#include <algorithm>
#include <iterator>

bool CFeedRecordBatch::Add(const CVendorData& record, unsigned code)
{
    if (m_records.size() >= kMaxPending) {
        ++m_dropped;
        return false;
    }
    m_records.push_back(record);
    m_codes.push_back(code);
    if (m_records.size() % kFlushAt == 0) {
        Flush();
    }
    return true;
}

bool CFeedRecordBatch::Flush()
{
    // An announcement is a send, and a send lets messages sent to this thread run inside it.
    if (m_flushing) {
        return m_records.empty();
    }
    m_flushing = true;
    std::size_t done = 0;
    std::size_t end = 0;
    unsigned fullTries = 0;
    while (done < m_records.size()) {
        if (done >= end) {
            end = RunEnd(done);
        }
        const std::size_t written = m_sink.WriteRecords(m_records.data() + done, end - done);
        if (written > 0) {
            done += written;
            fullTries = 0;
            m_sink.AnnounceRecords(m_codes[done - 1]);
            continue;
        }
        if (fullTries == kRoomRetries) {
            break;
        }
        ++fullTries;
        // The channel is full of records the main window has not taken: remind it of them.
        m_sink.AnnounceRecords(m_codes[done]);
        m_sink.Pause(kRoomPauseMs);
    }
    // A Clear from inside an announcement may have emptied the batch under the loop.
    done = std::min(done, m_records.size());
    m_records.erase(m_records.begin(), m_records.begin() + static_cast<std::ptrdiff_t>(done));
    m_codes.erase(m_codes.begin(), m_codes.begin() + static_cast<std::ptrdiff_t>(done));
    m_flushing = false;
    return m_records.empty();
}

void CFeedRecordBatch::Clear()
{
    m_records.clear();
    m_codes.clear();
}

std::size_t CFeedRecordBatch::RunEnd(std::size_t start) const
{
    std::size_t end = start + 1;
    while (end < m_codes.size() && m_codes[end] == m_codes[start]) {
        ++end;
    }
    return end;
}

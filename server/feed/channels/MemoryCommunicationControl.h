#pragma once

#include "server/feed/channels/ChannelRecordLog.h"
#include "server/feed/channels/ChannelStorage.h"
#include "server/feed/logging/LogTrace.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A double-buffered channel: the channel's mapping and a second one named with "_1", under
// one mutex. Writes go to the first buffer and, when it is full, to the second; once the
// second holds records every write goes there until the reader has drained both, so records
// are read in the order they were written. The reader drains both buffers, in order, in one
// hold of the mutex, into an array of its own that accumulates until UnlockRecords(TRUE).
template <class T, class TArray = std::vector<T>>
class CMemoryCommunicationControl {
public:
    static constexpr std::size_t kInitialRecords = 10000;

    CMemoryCommunicationControl() : m_storage(2) { m_records.reserve(kInitialRecords); }
    virtual ~CMemoryCommunicationControl() = default;

    BOOL CreateArray(const std::string& name, BOOL master)
    {
        if (m_options.m_ruvSysTrace != 0) {
            LogTrace("CMemoryCommunicationControl", master ? "CreateArrayMaster" : "CreateArraySlave",
                     CChannelStorage::MakeFullName(name).c_str());
        }
        return m_storage.Create(name, master != FALSE) ? TRUE : FALSE;
    }

    void CloseArray()
    {
        m_storage.Close();
        m_records.clear();
        m_records.shrink_to_fit();
    }

    bool IsOpen() const { return m_storage.IsOpen(); }

    // The record-log file name and switch of this end of the channel.
    CChannelRecordLog& RecordLog() { return m_recordLog; }
    const CChannelRecordLog& RecordLog() const { return m_recordLog; }

    // Appends one record; FALSE when neither buffer takes it or the mutex could not be had.
    BOOL WriteRecord(const T& record)
    {
        if (!m_storage.IsOpen()) {
            return FALSE;
        }
        CMutexLock lock(m_storage.GetMutex(), CChannelStorage::kWaitMs);
        if (!lock.IsLocked()) {
            return FALSE;
        }
        CChannelBuffer first = m_storage.GetBuffer(0);
        CChannelBuffer second = m_storage.GetBuffer(1);
        if (second.IsEmpty() && first.AppendEstimated(record)) {
            return TRUE;
        }
        return second.AppendEstimated(record) ? TRUE : FALSE;
    }

    // Writes records[start..] as far as they fit; returns how many were written.
    int WriteRecordArray(const TArray& records, int start)
    {
        if (start < 0 || static_cast<std::size_t>(start) >= records.size()) {
            return 0;
        }
        const std::size_t begin = static_cast<std::size_t>(start);
        return WriteRecords(records.data() + begin, records.size() - begin);
    }

    // Writes the first records of [records, records + count) that fit, in order, in one hold of
    // the mutex; returns how many. A writer with a batch calls it until the batch is gone.
    int WriteRecords(const T* records, std::size_t count)
    {
        if (count == 0 || !m_storage.IsOpen()) {
            return 0;
        }
        TraceArray("Writing records array " + std::to_string(count));
        CMutexLock lock(m_storage.GetMutex(), CChannelStorage::kWaitMs);
        if (!lock.IsLocked()) {
            return 0;
        }
        CChannelBuffer first = m_storage.GetBuffer(0);
        CChannelBuffer second = m_storage.GetBuffer(1);
        const std::size_t a = second.IsEmpty() ? AppendRange(first, records, count) : 0;
        TraceArray(std::to_string(a) + " records have been written ");
        std::size_t b = 0;
        if (a < count) {
            TraceArray("Writing the rest of data to second file " + std::to_string(count - a));
            b = AppendRange(second, records + a, count - a);
        }
        TraceArray(std::to_string(a + b) + " total records have been written ");
        return static_cast<int>(a + b);
    }

    // Drains both buffers into the object's array; returns the number of records in use and,
    // when it is not 0, points *out at the array.
    int ReadAllRecords(TArray** out)
    {
        if (m_storage.IsOpen()) {
            CMutexLock lock(m_storage.GetMutex(), CChannelStorage::kWaitMs);
            if (lock.IsLocked()) {
                m_storage.ReadBuffer(0, m_records);
                m_storage.ReadBuffer(1, m_records);
            }
        }
        if (!m_records.empty() && out != nullptr) {
            *out = &m_records;
        }
        return static_cast<int>(m_records.size());
    }

    // Takes every record of both buffers, in order, in one hold of the mutex, into `out` (after
    // what the object's own array still held, which is emptied). The caller works on them without
    // holding the channel, so the writer never waits for that work; a caller that keeps `out`
    // from read to read keeps its storage too.
    std::size_t TakeAllRecords(TArray& out)
    {
        out.clear();
        for (T& record : m_records) {
            out.push_back(std::move(record));
        }
        m_records.clear();
        if (m_storage.IsOpen()) {
            CMutexLock lock(m_storage.GetMutex(), CChannelStorage::kWaitMs);
            if (lock.IsLocked()) {
                m_storage.ReadBuffer(0, out);
                m_storage.ReadBuffer(1, out);
            }
        }
        return out.size();
    }

    // Holds the channel's mutex while the caller works on the array; 0 on timeout, and then
    // the mutex is not held.
    int LockRecords()
    {
        if (!m_storage.IsOpen() || !m_storage.GetMutex().Lock(CChannelStorage::kWaitMs)) {
            return 0;
        }
        return static_cast<int>(m_records.size());
    }

    void UnlockRecords(BOOL reset)
    {
        if (reset) {
            m_records.clear();
        }
        m_storage.GetMutex().Unlock();
    }

private:
    std::size_t AppendRange(CChannelBuffer& buffer, const T* records, std::size_t count)
    {
        const std::size_t written = buffer.AppendRange(records, count);
        if (buffer.LastStoreFailed()) {
            LogTrace("CMemoryCommunicationControl", "WriteArrayToFile",
                     "The record writting is not complete. The windows exeption occours.");
        }
        return written;
    }

    void TraceArray(const std::string& text) const
    {
        if (m_options.m_ruvSysTrace == 0 || m_options.m_sysLogLevel == 0) {
            return;
        }
        char className[64];
        std::snprintf(className, sizeof className, "CMemoryCommunicationControl 0x%p", static_cast<const void*>(this));
        LogTrace(className, "WriteRecordArray", text.c_str());
    }

    CRegistryOptionsSet m_options;
    CChannelStorage m_storage;
    CChannelRecordLog m_recordLog;
    TArray m_records;
};

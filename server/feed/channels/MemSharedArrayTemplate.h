#pragma once

#include "server/feed/channels/ChannelObjectSize.h"
#include "server/feed/channels/ChannelRecordLog.h"
#include "server/feed/channels/ChannelStorage.h"

#include <string>
#include <vector>

// A single-buffer channel: one writer appends records, one reader takes them all at once.
template <class T, class TArray = std::vector<T>>
class CMemSharedArrayTemplate {
public:
    CMemSharedArrayTemplate() : m_storage(1) {}
    virtual ~CMemSharedArrayTemplate() = default;

    BOOL CreateArray(const std::string& name, BOOL master) { return m_storage.Create(name, master != FALSE); }
    void CloseArray() { m_storage.Close(); }
    bool IsOpen() const { return m_storage.IsOpen(); }

    // The record-log file name and switch of this end of the channel.
    CChannelRecordLog& RecordLog() { return m_recordLog; }
    const CChannelRecordLog& RecordLog() const { return m_recordLog; }

    // The write offset, or -1 when the channel's mutex could not be had in time.
    int GetUsedSize()
    {
        if (!m_storage.IsOpen()) {
            return -1;
        }
        CMutexLock lock(m_storage.GetMutex(), CChannelStorage::kWaitMs);
        if (!lock.IsLocked()) {
            ::Beep(1000, 1000);
            return -1;
        }
        return static_cast<int>(m_storage.GetBuffer(0).GetWriteOffset());
    }

    // Appends one record; FALSE when the channel is full or its mutex could not be had in time.
    BOOL AddRecord(const T& record)
    {
        if (!m_storage.IsOpen()) {
            return FALSE;
        }
        CMutexLock lock(m_storage.GetMutex(), CChannelStorage::kWaitMs);
        if (!lock.IsLocked()) {
            ::Beep(1000, 1000);
            return FALSE;
        }
        return m_storage.GetBuffer(0).AppendFixedSize(record, ChannelObjectSize<T>::value) ? TRUE : FALSE;
    }

    // Appends every record of the channel to out and empties it; returns how many. The wait for
    // the mutex is bounded like every other: 0 when it could not be had.
    int ReadAllRecords(TArray& out)
    {
        if (!m_storage.IsOpen()) {
            return 0;
        }
        CMutexLock lock(m_storage.GetMutex(), CChannelStorage::kWaitMs);
        if (!lock.IsLocked()) {
            return 0;
        }
        return static_cast<int>(m_storage.ReadBuffer(0, out));
    }

private:
    CChannelStorage m_storage;
    CChannelRecordLog m_recordLog;
};

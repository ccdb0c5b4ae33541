#pragma once

#include "framework/afx/FileMapping.h"
#include "framework/afx/Mutex.h"
#include "server/feed/channels/ChannelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The kernel objects behind one channel: one or two named page-file mappings of 65,535 bytes
// and the channel's named mutex. The master creates them, a slave opens them.
class CChannelStorage {
public:
    static constexpr DWORD kWaitMs = 5000;

    explicit CChannelStorage(int bufferCount);
    ~CChannelStorage();

    // Creates (master) or opens (slave) the mappings and the mutex and maps the views; reports
    // problems in message boxes as the channel's users expect. A slave whose mapping does not
    // exist yet fails silently, so its caller can retry.
    bool Create(const std::string& name, bool master);
    void Close();

    bool IsOpen() const { return m_open; }
    bool IsClosed() const { return m_closed; }
    const std::string& GetFullName() const { return m_fullName; }
    CMutex& GetMutex() { return m_mutex; }
    CChannelBuffer GetBuffer(int index) { return CChannelBuffer(m_buffers[index].GetView()); }
    int GetBufferCount() const { return m_bufferCount; }

    // Drains buffer `index` into out (the caller holds the mutex). What did not read as this
    // reader's kind is traced: it is dropped, and the writer that put it there is at fault.
    template <class T>
    std::size_t ReadBuffer(int index, std::vector<T>& out)
    {
        CChannelBuffer buffer = GetBuffer(index);
        const std::size_t read = buffer.ReadAll(out);
        if (buffer.LastReadFailed()) {
            TraceDroppedRecords(index, buffer.GetLastAnnounced(), read);
        }
        return read;
    }

    // The full name of a channel in this process: the program's name and process id first.
    static std::string MakeFullName(const std::string& name);

private:
    void TraceDroppedRecords(int index, std::uint32_t announced, std::size_t read) const;
    bool CreateMappings(bool master);
    bool CreateMutex(bool master);
    bool MapViews();
    std::string MappingName(int index) const;

    const int m_bufferCount;
    CMutex m_groupMutex;
    CMutex m_mutex;
    CFileMapping m_buffers[2];
    std::string m_fullName;
    bool m_open = false;
    bool m_closed = false;
};

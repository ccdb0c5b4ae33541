#pragma once

#include "framework/afx/Archive.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// One buffer of a shared-memory channel, over memory the caller owns (a mapped view):
//
//   offset 0  u32 write offset: where the next record begins (8 when empty)
//   offset 4  u32 number of records in the buffer
//   offset 8  the records, each in its archive form, one after the other
//
// The caller holds the channel's mutex around every call. An append either writes the whole
// record and counts it, or leaves the header as it was.
class CChannelBuffer {
public:
    static constexpr std::uint32_t kSize = 65535;
    static constexpr std::uint32_t kHeaderSize = 8;
    // Room kept free at the end so an append never runs past the mapping.
    static constexpr std::uint32_t kReserve = 2048;
    static constexpr std::uint32_t kLimit = kSize - kReserve;

    explicit CChannelBuffer(std::uint8_t* view) : m_view(view) {}

    // Writes the empty header (8, 0); only the creator of a channel does.
    void Initialize() { WriteHeader(kHeaderSize, 0); }
    std::uint32_t GetWriteOffset() const { return ReadWord(0); }
    std::uint32_t GetCount() const { return ReadWord(4); }
    bool IsEmpty() const { return GetCount() == 0; }

    // Appends a record whose in-memory size is fixed per type: it must start below
    // kLimit - objectSize, and its archive form gets kSize - W - 5 x objectSize bytes.
    template <class T>
    bool AppendFixedSize(const T& record, std::size_t objectSize)
    {
        const std::uint32_t offset = SaneWriteOffset();
        if (offset + objectSize > kLimit || kSize - offset <= 5 * objectSize) {
            return false;
        }
        return Append(record, offset, kSize - offset - 5 * objectSize);
    }

    // Appends a record when twice its archive size still ends below kLimit.
    template <class T>
    bool AppendEstimated(const T& record)
    {
        const std::uint32_t offset = SaneWriteOffset();
        if (offset + 2 * static_cast<std::size_t>(record.GetArchiveSize()) > kLimit) {
            return false;
        }
        return Append(record, offset, kSize - offset);
    }

    // Appends records[start..] while each fits by the rule of AppendEstimated; returns how many.
    template <class T>
    std::size_t AppendRange(const std::vector<T>& records, std::size_t start)
    {
        return start < records.size() ? AppendRange(records.data() + start, records.size() - start) : 0;
    }

    // Appends the first records of [records, records + count) that fit, in order; returns how many.
    template <class T>
    std::size_t AppendRange(const T* records, std::size_t count)
    {
        std::size_t written = 0;
        while (written < count && AppendEstimated(records[written])) {
            ++written;
        }
        return written;
    }

    // Reads every record into out (appending) and empties the buffer. A record that does not
    // load ends the read: the records before it are kept. Records of another kind can load
    // without an error, so the read must also end exactly where the records end. Returns the
    // number appended.
    template <class T>
    std::size_t ReadAll(std::vector<T>& out)
    {
        const std::uint32_t offset = GetWriteOffset();
        const std::uint32_t count = GetCount();
        m_lastAnnounced = count;
        m_lastReadFailed = false;
        std::size_t read = 0;
        if (offset > kHeaderSize && offset <= kSize) {
            CArchive ar(m_view + kHeaderSize, offset - kHeaderSize);
            try {
                for (; read < count; ++read) {
                    T record;
                    if (!Serialize(record, ar)) {
                        m_lastReadFailed = true;
                        break;
                    }
                    out.push_back(std::move(record));
                }
            } catch (const CArchiveException&) {
                m_lastReadFailed = true;
            }
            if (ar.GetPosition() != offset - kHeaderSize) {
                m_lastReadFailed = true;
            }
        } else if (count != 0) {
            m_lastReadFailed = true;
        }
        Initialize();
        return read;
    }

    // Whether the last ReadAll met bytes that did not read as records of its kind (another
    // kind's records, or damage); and how many records the buffer said it held then.
    bool LastReadFailed() const { return m_lastReadFailed; }
    std::uint32_t GetLastAnnounced() const { return m_lastAnnounced; }
    // Whether an append failed while storing the record, not for want of room.
    bool LastStoreFailed() const { return m_lastStoreFailed; }

private:
    template <class T>
    bool Append(const T& record, std::uint32_t offset, std::size_t room)
    {
        const std::uint32_t count = GetCount();
        std::size_t length = 0;
        try {
            CArchive ar(CArchive::store, m_view + offset, room);
            // Serialize is one member for both directions, so it is not const; storing only
            // reads the record.
            if (!Serialize(const_cast<T&>(record), ar)) {
                m_lastStoreFailed = true;
                return false;
            }
            length = ar.GetPosition();
        } catch (const CArchiveException&) {
            m_lastStoreFailed = true;
            return false;
        }
        WriteHeader(static_cast<std::uint32_t>(offset + length), count + 1);
        return true;
    }

    // Records report a failed load or store either by throwing or by a false result.
    template <class T>
    static bool Serialize(T& record, CArchive& ar)
    {
        if constexpr (std::is_same_v<decltype(record.Serialize(ar)), bool>) {
            return record.Serialize(ar);
        } else {
            record.Serialize(ar);
            return true;
        }
    }

    // A write offset outside the buffer means the header was damaged; start the buffer again
    // rather than write past the mapping.
    std::uint32_t SaneWriteOffset()
    {
        const std::uint32_t offset = GetWriteOffset();
        if (offset < kHeaderSize || offset > kSize) {
            Initialize();
            return kHeaderSize;
        }
        return offset;
    }

    std::uint32_t ReadWord(std::size_t at) const;
    void WriteHeader(std::uint32_t writeOffset, std::uint32_t count);

    std::uint8_t* m_view;
    std::uint32_t m_lastAnnounced = 0;
    bool m_lastReadFailed = false;
    bool m_lastStoreFailed = false;
};

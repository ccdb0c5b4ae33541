#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Cuts one connection's byte stream into records: "DBC" records (length in the 16-bit word at
// 16) and frames (marker 0xABCD, length in the word at 8). Bytes before a frame marker are
// skipped. A record that is not complete yet, its head included, is held until the next bytes
// complete it, so a record split anywhere over reads is handled once, whole. When a few held
// bytes turn out not to begin a record, they are dropped and the new bytes are parsed on their
// own, as if nothing had been held.
//
// Lengths below a record's 20-byte head (0 included) end the parsing of the bytes at hand. A
// length above the stream's maximum is never allocated for: the stream fails, drops what it
// holds and takes nothing more, and the connection is to be closed.
class CRealTimeRecordStream {
public:
    enum class Kind { dbc, frame };
    // One complete record; the bytes are valid during the call only.
    using Handler = std::function<void(Kind kind, const std::uint8_t* record, std::size_t length)>;

    explicit CRealTimeRecordStream(std::size_t maxRecordLength = ruv_realtime::kMaxRecordLength);

    // The bytes of one read. False once the stream has failed.
    bool Feed(const std::uint8_t* data, std::size_t length, const Handler& handler);

    bool HasPending() const { return !m_pending.empty(); }
    std::size_t GetPendingSize() const { return m_pending.size(); }
    bool HasFailed() const { return m_failed; }
    // The length word that made the stream fail.
    std::uint32_t GetRejectedLength() const { return m_rejectedLength; }

    // Drops the pending bytes and the failure: a fresh connection.
    void Reset();

private:
    void Parse(const std::uint8_t* data, std::size_t length, const Handler& handler);
    // Where the record at or after p starts, and its length word; false when the bytes from
    // there on are to be dropped or held (done here).
    bool FindRecord(const std::uint8_t* data, std::size_t length, std::size_t& p, Kind& kind, std::uint32_t& recordLength);
    void Hold(const std::uint8_t* data, std::size_t length);
    void Fail(std::uint32_t recordLength);

    std::size_t m_maxRecordLength;
    std::vector<std::uint8_t> m_pending;
    std::vector<std::uint8_t> m_joined;
    bool m_failed = false;
    std::uint32_t m_rejectedLength = 0;
};

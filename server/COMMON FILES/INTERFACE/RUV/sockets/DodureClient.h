#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the server knows of one connected charting client, apart from its socket: the flags its
// authorisation and requests set, its send count, and the rules for what it may receive and how
// each frame is marked for it.
class CDodureClient {
public:
    static constexpr std::size_t kReceiveBufferSize = 1000;

    // Whether a send reaches this client: only once it is authorised, and a quiet client only
    // for forced sends. A client being dropped gets nothing more.
    bool Accepts(bool force) const;

    // Writes the send count into the frame's client word (least significant byte first).
    void StampSendCount(std::uint8_t* frame, std::size_t length) const;

    // For a "GET" client, marks in the first word of the frame's integer quote record which
    // prices and sizes it carries. Frames without such a record (the status frame, trade
    // messages, the echo) are left alone: their last 202 bytes are something else.
    void ApplyGetBits(std::uint8_t* frame, std::size_t length) const;

    std::uint32_t m_spareWord = 0;
    std::uint32_t m_startTimeShift = 0;
    std::uint32_t m_endTimeShift = 0;
    std::uint32_t m_tickEndTimeShift = 0;
    std::uint32_t m_fiveDayFrame = 0;
    std::uint32_t m_neuroshellClient = 0;
    std::uint32_t m_multiChartsClient = 0;
    std::uint32_t m_ninjaTraderClient = 0;
    std::uint32_t m_amiBrokerClient = 0;
    std::uint32_t m_getClient = 0;
    std::string m_clientName;
    std::int32_t m_sendCount = 0;
    std::uint32_t m_quiet = 0;
    std::uint32_t m_authorised = 0;
    // Set once the client is on its way out (closed, or too slow to keep up).
    bool m_dropped = false;
};

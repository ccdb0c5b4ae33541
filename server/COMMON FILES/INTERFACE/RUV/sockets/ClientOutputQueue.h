#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a client's bytes go: a non-blocking socket, or a fake in tests.
class IClientByteSink {
public:
    // What SendSome returns when the socket takes nothing now and will say when it can.
    static constexpr int kWouldBlock = -1;
    // What SendSome returns when the connection is broken.
    static constexpr int kFailed = -2;

    virtual ~IClientByteSink() = default;
    // Sends up to `length` bytes; returns how many were taken (0 .. length), kWouldBlock or
    // kFailed.
    virtual int SendSome(const std::uint8_t* data, int length) = 0;
};

// The bytes still owed to one client. A frame is taken whole or not at all, and whatever part
// of it the socket does not take at once waits here, ahead of every later frame, so the
// client's stream never holds half a frame followed by another one. A client that reads
// too slowly makes the queue reach its cap: the frame is refused and the caller drops the
// client instead of holding up the others or growing without bound.
//
// Frames are gathered first and sent in one go by Flush, so a burst of messages costs one
// send per client instead of one per message.
class CClientOutputQueue {
public:
    static constexpr std::size_t kDefaultCap = 8u * 1024u * 1024u;

    enum class Result {
        sent,      // everything has left
        queued,    // some bytes wait (for Flush, or for the next write notification)
        overflow,  // the frame would pass the cap; nothing of it was taken
        failed,    // the connection is broken; the queue was emptied
    };

    explicit CClientOutputQueue(std::size_t cap = kDefaultCap) : m_cap(cap) {}

    // Queues the whole frame behind what is waiting: queued, or overflow.
    Result Append(const std::uint8_t* frame, std::size_t length);
    // Sends what is waiting, as far as the socket takes it.
    Result Flush(IClientByteSink& sink);
    void Clear();

    std::size_t GetPending() const { return m_bytes.size() - m_start; }
    std::size_t GetCap() const { return m_cap; }

private:
    void Compact();

    std::size_t m_cap;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_start = 0;  // first byte not yet sent
};

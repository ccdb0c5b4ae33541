#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One trace piece as it travels to the trace viewer (TCP 127.0.0.1:4228). The only place
// that knows the format; the sender and every reader use it.
//
//   offset 0   u32 little-endian   n, the number of UTF-16 code units that follow (0..500)
//   offset 4   n x u16 LE          the text in UTF-16, no terminator
//
// A text is sent as pieces of at most 500 characters, one record each, in order.
class CTraceViewerRecord {
public:
    static constexpr std::size_t kHeaderSize = 4;
    static constexpr std::size_t kMaxUnits = 500;
    static constexpr std::size_t kMaxSize = kHeaderSize + 2 * kMaxUnits;
    static_assert(kMaxSize == 1004, "a full record is 1004 bytes");

    // Throws std::length_error for a piece longer than kMaxUnits.
    static std::vector<std::uint8_t> Encode(const std::u16string& piece);

    enum class Take { record, incomplete, malformed };

    // Takes the first record off the front of the received bytes. `incomplete` leaves the
    // bytes as they are; `malformed` (a length above kMaxUnits) means the stream is not ours
    // and should be closed.
    static Take TakeFrom(std::vector<std::uint8_t>& stream, std::u16string& piece);
};

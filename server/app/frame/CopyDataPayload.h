#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A WM_COPYDATA block taken by value: its bytes are copied out while the message is handled,
// checked against the size the sender declared and against a cap, and never kept or read as
// an address. The receiver passes the COPYDATASTRUCT's three fields.
class CCopyDataPayload {
public:
    // Larger blocks are refused: no sender of this system sends more.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // The bytes; nothing when the block is larger than `maxBytes`, or declares bytes without
    // data. An empty block gives no bytes.
    static std::optional<std::vector<std::uint8_t>> Bytes(const void* data, std::size_t size,
                                                          std::size_t maxBytes = kMaxBytes);
    // The text up to the first NUL within the block, never past its size; nothing when the
    // block is refused.
    static std::optional<std::string> Text(const void* data, std::size_t size, std::size_t maxBytes = kMaxBytes);
    // A 32-bit little-endian value of exactly four bytes; nothing for any other size.
    static std::optional<std::uint32_t> Dword(const void* data, std::size_t size);
};

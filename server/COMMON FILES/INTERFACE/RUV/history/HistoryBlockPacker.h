#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The packing step between a reply's prepared records and the socket. The headers already
// carry the unpacked size or the record count; what PackBlock returns is placed after them.
// This packer produces no bytes, so replies consist of their headers (and, for daily replies,
// the end record).
class CHistoryBlockPacker {
public:
    virtual ~CHistoryBlockPacker() = default;
    // `writeSize`: the block's 4-byte size goes in front of the packed bytes.
    virtual std::vector<std::uint8_t> PackBlock(const std::uint8_t* data, std::size_t size, bool writeSize);
};

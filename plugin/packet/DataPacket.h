// The direct-output packet a client passes to SendData: a 16-byte header, then the records.
// All numbers little-endian, read field by field; the reserved bytes 6-11 are never read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace DataPacket {

constexpr std::size_t HeaderSize = 16;
constexpr std::uint8_t MaxRecordType = 4;

// Bytes of one record of a type 0 to 4; 0 for any other type.
std::size_t RecordSize(std::uint8_t recordType);

struct DataPacketHeader {
    std::int32_t symbolId = 0;
    std::uint8_t dataKind = 0;
    std::uint8_t recordType = 0;
    std::int32_t recordCount = 0;
};

// A packet that passed every check: its header and its records inside the caller's bytes.
struct ParsedPacket {
    DataPacketHeader header;
    const std::uint8_t* records = nullptr;
    std::size_t recordBytes = 0;
};

// Checks and splits `size` bytes: the header must be there, the record type 0 to 4, the
// count not negative, and the records it announces inside the bytes (sums in 64 bits, so
// no count can wrap around). False leaves `packet` untouched.
bool ParseDataPacket(const std::uint8_t* bytes, std::size_t size, ParsedPacket& packet);

// Writes a header into the first 16 bytes of `out` (the reserved bytes zero): the form a
// client builds, used by the tests, the platform host's client and the benchmark.
void WriteHeader(const DataPacketHeader& header, std::uint8_t* out);

}  // namespace DataPacket

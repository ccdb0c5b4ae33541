// The direct-output packet comes from another process: parse it as SendData does, and read
// every record byte the parse vouches for.
#include "plugin/packet/DataPacket.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DataPacket::ParsedPacket packet;
    if (!DataPacket::ParseDataPacket(data, size, packet))
        return 0;
    volatile std::uint8_t sum = 0;
    for (std::size_t i = 0; i < packet.recordBytes; ++i)
        sum = static_cast<std::uint8_t>(sum + packet.records[i]);
    return 0;
}

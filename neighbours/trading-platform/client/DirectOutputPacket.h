// Packets as the history loader hands them to SendData: a SAFEARRAY of VT_I2 with one
// element per packet byte, so the packet fills the first half of the array.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <vector>

namespace DirectOutputPacket {

// Header and records; `records` holds count * record size bytes.
std::vector<std::uint8_t> Build(std::int32_t symbolId, std::uint8_t dataKind, std::uint8_t recordType,
                                std::int32_t count, const std::vector<std::uint8_t>& records);

// Minute bars (type 2) as the loader lays them out, from `time` on, one a minute.
std::vector<std::uint8_t> MinuteBars(std::int32_t count, std::int32_t time);

// A VARIANT (VT_ARRAY | VT_I2) holding the packet; the caller clears it.
VARIANT AsLoaderArray(const std::vector<std::uint8_t>& packet);

}  // namespace DirectOutputPacket

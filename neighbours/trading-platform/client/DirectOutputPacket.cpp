#include "neighbours/trading-platform/client/DirectOutputPacket.h"

#include "plugin/packet/DataPacket.h"

#include <cstring>

std::vector<std::uint8_t> DirectOutputPacket::Build(std::int32_t symbolId, std::uint8_t dataKind,
                                                    std::uint8_t recordType, std::int32_t count,
                                                    const std::vector<std::uint8_t>& records)
{
    std::vector<std::uint8_t> packet(DataPacket::HeaderSize + records.size());
    DataPacket::WriteHeader({symbolId, dataKind, recordType, count}, packet.data());
    std::copy(records.begin(), records.end(), packet.begin() + DataPacket::HeaderSize);
    return packet;
}

std::vector<std::uint8_t> DirectOutputPacket::MinuteBars(std::int32_t count, std::int32_t time)
{
    std::vector<std::uint8_t> records(static_cast<std::size_t>(count) * 56, 0);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t* bar = &records[static_cast<std::size_t>(i) * 56];
        const std::int32_t barTime = time + 60 * i;
        const float prices[4] = {100.0f + i, 101.5f + i, 99.25f + i, 100.75f + i};
        const std::int32_t volume = 1000 + i;
        std::memcpy(bar, &barTime, 4);
        std::memcpy(bar + 8, prices, 16);
        std::memcpy(bar + 32, &volume, 4);
        std::memcpy(bar + 36, &volume, 4);
    }
    return records;
}

VARIANT DirectOutputPacket::AsLoaderArray(const std::vector<std::uint8_t>& packet)
{
    VARIANT value;
    VariantInit(&value);
    SAFEARRAY* array = SafeArrayCreateVector(VT_I2, 0, static_cast<ULONG>(packet.size()));
    if (!array)
        return value;
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    std::memset(data, 0, packet.size() * 2);
    std::memcpy(data, packet.data(), packet.size());
    SafeArrayUnaccessData(array);
    value.vt = VT_ARRAY | VT_I2;
    value.parray = array;
    return value;
}

#include "plugin/packet/DataPacket.h"

#include "plugin/packet/LittleEndian.h"

#include <cstring>

std::size_t DataPacket::RecordSize(std::uint8_t recordType)
{
    static const std::size_t sizes[MaxRecordType + 1] = {12, 16, 56, 56, 60};
    return recordType <= MaxRecordType ? sizes[recordType] : 0;
}

bool DataPacket::ParseDataPacket(const std::uint8_t* bytes, std::size_t size, ParsedPacket& packet)
{
    if (!bytes || size < HeaderSize)
        return false;
    DataPacketHeader header;
    header.symbolId = LittleEndian::ReadInt32(bytes + 0);
    header.dataKind = bytes[4];
    header.recordType = bytes[5];
    header.recordCount = LittleEndian::ReadInt32(bytes + 12);
    const std::size_t recordSize = RecordSize(header.recordType);
    if (recordSize == 0 || header.recordCount < 0)
        return false;
    const std::uint64_t recordBytes = static_cast<std::uint64_t>(header.recordCount) * recordSize;
    if (recordBytes > static_cast<std::uint64_t>(size - HeaderSize))
        return false;
    packet.header = header;
    packet.records = bytes + HeaderSize;
    packet.recordBytes = static_cast<std::size_t>(recordBytes);
    return true;
}

void DataPacket::WriteHeader(const DataPacketHeader& header, std::uint8_t* out)
{
    std::memset(out, 0, HeaderSize);
    LittleEndian::WriteInt32(out + 0, header.symbolId);
    out[4] = header.dataKind;
    out[5] = header.recordType;
    LittleEndian::WriteInt32(out + 12, header.recordCount);
}

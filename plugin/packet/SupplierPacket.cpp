#include "plugin/packet/SupplierPacket.h"

#include "plugin/packet/LittleEndian.h"

#include <cstring>

bool SupplierPacket::Build(const Fields& fields, std::size_t pointerWidth, std::uint8_t* out)
{
    if (fields.ansiName.size() >= NameWidth || fields.ansiName.find('\0') != std::string::npos)
        return false;
    if (pointerWidth != 4 && pointerWidth != 8)
        return false;
    std::memset(out, 0, Size(pointerWidth));
    std::memcpy(out + NameOffset, fields.ansiName.data(), fields.ansiName.size());
    out[ExchangeOffset] = static_cast<std::uint8_t>(fields.exchangeCode & 0xFF);
    out[CategoryOffset] = fields.category;
    out[ZeroByteOffset] = 0;
    out[DataKindOffset] = fields.dataKind;
    out[RecordTypeOffset] = fields.recordType;
    LittleEndian::WriteUInt(out + BlockOffset, fields.blockAddress, static_cast<int>(pointerWidth));
    LittleEndian::WriteInt32(out + CountOffset(pointerWidth), fields.recordCount);
    return true;
}

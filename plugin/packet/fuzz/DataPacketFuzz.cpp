// What SendData takes from a client, which is another process: the array's descriptor, the
// packet in the array's bytes, and the symbol name the supplier packet carries (the client
// opened the symbol by that name). Input: VARIANT type (2 bytes), dimensions (1), element
// size (1), element count (4, as the descriptor's 32-bit count), name length (1), the name,
// then the array's bytes; an array the descriptor makes longer than the input is zero past it.
// The descriptor check must refuse what SendData may not read, the parse must vouch only for
// bytes of the array, and the supplier packet must carry the header's fields at the
// platform's offsets for both pointer widths, or refuse a name that does not fit.
#include "plugin/packet/ArrayShape.h"
#include "plugin/packet/DataPacket.h"
#include "plugin/packet/LittleEndian.h"
#include "plugin/packet/SupplierPacket.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kDescriptorSize = 9;
// Arrays beyond this are not built: the checks do not depend on the size past the records.
constexpr std::size_t kLargestArray = 1 << 16;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void CheckParsed(const DataPacket::ParsedPacket& packet, const std::vector<std::uint8_t>& array)
{
    const DataPacket::DataPacketHeader& header = packet.header;
    Check(header.recordCount >= 0 && header.recordType <= DataPacket::MaxRecordType);
    Check(packet.recordBytes == static_cast<std::size_t>(header.recordCount) * DataPacket::RecordSize(header.recordType));
    Check(packet.records == array.data() + DataPacket::HeaderSize);
    Check(DataPacket::HeaderSize + packet.recordBytes <= array.size());
    volatile std::uint8_t sum = 0;
    for (std::size_t i = 0; i < packet.recordBytes; ++i)
        sum = static_cast<std::uint8_t>(sum + packet.records[i]);
}

void CheckSupplierPacket(const DataPacket::DataPacketHeader& header, const std::string& name, std::size_t pointerWidth)
{
    SupplierPacket::Fields fields;
    fields.ansiName = name;
    fields.exchangeCode = static_cast<std::int16_t>(header.symbolId);
    fields.category = header.dataKind;
    fields.dataKind = header.dataKind;
    fields.recordType = header.recordType;
    fields.blockAddress = 0x0102030405060708u & (pointerWidth == 4 ? 0xFFFFFFFFu : ~0ull);
    fields.recordCount = header.recordCount;
    std::vector<std::uint8_t> out(SupplierPacket::Size(pointerWidth), 0xEE);
    const bool fits = name.size() < SupplierPacket::NameWidth && name.find('\0') == std::string::npos;
    if (!SupplierPacket::Build(fields, pointerWidth, out.data())) {
        Check(!fits && std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0xEE; }));
        return;
    }
    Check(fits);
    Check(std::memcmp(&out[SupplierPacket::NameOffset], name.data(), name.size()) == 0);
    for (std::size_t i = name.size(); i < SupplierPacket::NameWidth; ++i)
        Check(out[SupplierPacket::NameOffset + i] == 0);
    Check(out[0] == 0 && out[1] == 0 && out[2] == 0 && out[3] == 0);
    Check(out[SupplierPacket::ExchangeOffset] == static_cast<std::uint8_t>(fields.exchangeCode & 0xFF));
    Check(out[SupplierPacket::CategoryOffset] == fields.category && out[SupplierPacket::ZeroByteOffset] == 0);
    Check(out[SupplierPacket::DataKindOffset] == fields.dataKind && out[SupplierPacket::RecordTypeOffset] == fields.recordType);
    for (std::size_t i = SupplierPacket::RecordTypeOffset + 1; i < SupplierPacket::BlockOffset; ++i)
        Check(out[i] == 0);
    for (std::size_t i = 0; i < pointerWidth; ++i)
        Check(out[SupplierPacket::BlockOffset + i] == static_cast<std::uint8_t>(fields.blockAddress >> (8 * i)));
    const std::size_t count = SupplierPacket::CountOffset(pointerWidth);
    Check(LittleEndian::ReadInt32(&out[count]) == fields.recordCount);
    for (std::size_t i = count + 4; i < out.size(); ++i)
        Check(out[i] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kDescriptorSize + 1)
        return 0;
    ArrayShape shape;
    shape.variantType = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    shape.dimensions = data[2];
    shape.elementSize = data[3];
    shape.elements = static_cast<std::uint32_t>(LittleEndian::ReadInt32(data + 4));
    const std::size_t nameLength = data[8];
    const std::uint8_t* rest = data + kDescriptorSize;
    std::size_t left = size - kDescriptorSize;
    if (nameLength > left)
        return 0;
    const std::string name(reinterpret_cast<const char*>(rest), nameLength);
    rest += nameLength;
    left -= nameLength;

    std::size_t bytes = 0;
    if (!ArrayShapeCheck::PacketBytes(shape, bytes))
        return 0;
    Check((shape.variantType & ArrayShapeCheck::VtArray) && !(shape.variantType & ArrayShapeCheck::VtByRef));
    Check(shape.dimensions == 1 && shape.elementSize >= 1 && shape.elementSize <= 64);
    Check(bytes == static_cast<std::size_t>(shape.elements) * shape.elementSize);
    if (bytes > kLargestArray)
        return 0;
    // The array alone in memory of its own size, so a read past it is caught.
    std::vector<std::uint8_t> array(rest, rest + (left < bytes ? left : bytes));
    array.resize(bytes, 0);

    DataPacket::ParsedPacket packet;
    if (!DataPacket::ParseDataPacket(array.empty() ? nullptr : array.data(), array.size(), packet))
        return 0;
    CheckParsed(packet, array);
    CheckSupplierPacket(packet.header, name, 4);
    CheckSupplierPacket(packet.header, name, 8);
    return 0;
}

// SendData's road from a client's packet to the platform's supplier: the copy of the records
// into a block of the supplier's (CopyPacket) and the supplier packet built from the symbol
// tables (Deliver). The first byte picks how the surroundings behave, the rest is the packet,
// which comes from another process. Whatever the bytes, every block allocated is handed to
// the supplier or freed exactly once, and what the supplier gets is the packet's own
// records under the symbol its id was opened for.
#include "plugin/packet/DataPacket.h"
#include "plugin/packet/SupplierPacket.h"
#include "plugin/symbols/DirectOutput.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

enum Surroundings : std::uint8_t {
    kEndAccessFails = 1,
    kSupplierRefuses = 2,
    kNoMemory = 4,
    kNoAnsiName = 8,
    kFirstIdClosed = 16,
    kNoSupplier = 32,
};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Ids 1 and 2 are MSFT, 3 is ES, 4 a name too long for the supplier's field.
struct Symbol {
    const char16_t* name;
    std::int16_t exchange;
    std::uint8_t category;
};
const Symbol kSymbols[] = {{u"MSFT", 15, 2}, {u"MSFT", 15, 2}, {u"ES", 261, 0}, {u"LONGNAME_OVER_19_CHARS", 18, 2}};

class Directory : public ISymbolDirectory {
public:
    bool ansi = true;

    bool QuerySymbolInfo(const std::u16string& symbol, SymbolState& state) override
    {
        for (const Symbol& known : kSymbols) {
            if (symbol == known.name) {
                state.exchangeCode = known.exchange;
                state.category = known.category;
                return true;
            }
        }
        return false;
    }
    bool ToAnsiName(const std::u16string& symbol, std::string& text) override
    {
        text.assign(symbol.begin(), symbol.end());
        return ansi;
    }
};

class Supplier : public ISupplier {
public:
    std::uint8_t surroundings = 0;
    std::set<void*> live;
    int delivered = 0;
    int confirmed = 0;
    std::vector<std::uint8_t> packet;
    std::vector<std::uint8_t> records;

    void Opened() override {}
    std::int32_t Deliver(std::uint8_t* bytes) override
    {
        ++delivered;
        packet.assign(bytes, bytes + SupplierPacket::NativeSize);
        void* block = nullptr;
        std::memcpy(&block, bytes + SupplierPacket::BlockOffset, sizeof block);
        std::int32_t count = 0;
        std::memcpy(&count, bytes + SupplierPacket::CountOffset(sizeof(void*)), 4);
        Check(live.count(block) == 1 && count >= 0);
        const std::size_t size = static_cast<std::size_t>(count) * DataPacket::RecordSize(bytes[28]);
        const auto* start = static_cast<const std::uint8_t*>(block);
        records.assign(start, start + size);
        FreeBlock(block);
        return surroundings & kSupplierRefuses ? 0x10000 : 1;
    }
    void Closed() override {}
    void Confirm() override { ++confirmed; }
    void SetFlushTimer(std::int32_t) override {}
    void Flush() override {}
    void* AllocateBlock(std::size_t bytes) override
    {
        if (surroundings & kNoMemory)
            return nullptr;
        void* block = new std::uint8_t[bytes];
        live.insert(block);
        return block;
    }
    void FreeBlock(void* block) override
    {
        Check(live.erase(block) == 1);
        delete[] static_cast<std::uint8_t*>(block);
    }
};

// The supplier packet as the platform reads it, field by field.
void CheckDelivery(const Supplier& supplier, const std::vector<std::uint8_t>& input)
{
    std::int32_t id = 0;
    std::memcpy(&id, input.data(), 4);
    Check(id >= 1 && id <= 3);
    const Symbol& symbol = kSymbols[id - 1];
    const std::vector<std::uint8_t>& out = supplier.packet;
    for (std::size_t i = 0; i < 20; ++i) {
        const char16_t c = i < std::char_traits<char16_t>::length(symbol.name) ? symbol.name[i] : 0;
        Check(out[4 + i] == static_cast<std::uint8_t>(c));
    }
    Check(out[24] == static_cast<std::uint8_t>(symbol.exchange & 0xFF) && out[25] == symbol.category);
    Check(out[26] == 0 && out[27] == input[4] && out[28] == input[5]);
    Check(std::memcmp(&out[SupplierPacket::CountOffset(sizeof(void*))], &input[12], 4) == 0);
    Check(input.size() >= 16 + supplier.records.size());
    Check(supplier.records.empty() ||
          std::memcmp(supplier.records.data(), input.data() + 16, supplier.records.size()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t surroundings = data[0];
    // The packet alone in memory of its own size, so a read past it is caught.
    const std::vector<std::uint8_t> input(data + 1, data + size);
    const std::uint8_t* bytes = input.empty() ? nullptr : input.data();

    Directory directory;
    directory.ansi = !(surroundings & kNoAnsiName);
    Supplier supplier;
    CDirectOutput output(directory);
    output.SetSupplier(&supplier);
    for (const Symbol& symbol : kSymbols)
        Check(output.OpenSymbol(symbol.name, false) != 0);
    if (surroundings & kFirstIdClosed)
        Check(output.CloseSymbol(1));
    if (surroundings & kNoSupplier)
        output.SetSupplier(nullptr);
    supplier.surroundings = surroundings;

    int accessEnded = 0;
    const std::int16_t accepted = output.SendData(bytes, input.size(), [&] {
        ++accessEnded;
        return !(surroundings & kEndAccessFails);
    });
    Check(accessEnded == 1);
    Check(supplier.live.empty());
    Check(supplier.delivered <= 1 && supplier.confirmed == (accepted ? 1 : 0));
    Check(!accepted || supplier.delivered == 1);
    if (supplier.delivered)
        CheckDelivery(supplier, input);
    return 0;
}

// The state behind every DVExternal object of the process: the open symbols, their ids and
// the supplier. One lock covers all of it, as calls arrive on any of COM's threads.
#pragma once

#include "plugin/packet/DataPacket.h"
#include "plugin/symbols/ISupplier.h"
#include "plugin/symbols/ISymbolDirectory.h"
#include "plugin/symbols/SymbolState.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class CDirectOutput {
public:
    explicit CDirectOutput(ISymbolDirectory& directory);

    // The supplier the calls go to from now on; null goes back to none.
    void SetSupplier(ISupplier* supplier);
    bool HasSupplier();

    // A new id (from 1, never reused) for one use of the symbol, or 0 when the symbol is
    // blocked, cannot be taken exclusively, or the platform does not know it.
    std::int32_t OpenSymbol(const std::u16string& symbol, bool block);
    bool IsBlockSymbol(const std::u16string& symbol);
    void Flush();
    void SetFlushTimer(std::int32_t milliseconds);
    // The supplier's answer (its low 16 bits) to the packet in `bytes`, or 0 when the packet
    // is damaged, its id is not open or the name does not fit the supplier's field.
    // `endAccess` runs once on every path, as soon as the records are copied out of `bytes`
    // and before the supplier sees anything: when it fails, the copy is dropped and 0 given,
    // so a caller that reports that failure never does so for a packet the platform took.
    std::int16_t SendData(const std::uint8_t* bytes, std::size_t size, const std::function<bool()>& endAccess);
    bool CloseSymbol(std::int32_t symbolId);

private:
    // A packet's header with its own copy of the records, in a block of the supplier's.
    struct CopiedPacket {
        DataPacket::DataPacketHeader header;
        void* block = nullptr;
    };

    bool CopyPacket(const std::uint8_t* bytes, std::size_t size, CopiedPacket& copy);
    std::int16_t Deliver(const CopiedPacket& copy);

    ISymbolDirectory& directory_;
    std::mutex lock_;
    ISupplier* supplier_ = nullptr;
    std::map<std::u16string, SymbolState> symbolTable_;
    std::map<std::int32_t, std::u16string> symbolIdTable_;
    std::int32_t nextSymbolId_ = 0;
};

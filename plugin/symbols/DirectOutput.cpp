#include "plugin/symbols/DirectOutput.h"

#include "plugin/packet/SupplierPacket.h"

#include <cstring>

CDirectOutput::CDirectOutput(ISymbolDirectory& directory) : directory_(directory) {}

void CDirectOutput::SetSupplier(ISupplier* supplier)
{
    std::lock_guard<std::mutex> hold(lock_);
    supplier_ = supplier;
}

bool CDirectOutput::HasSupplier()
{
    std::lock_guard<std::mutex> hold(lock_);
    return supplier_ != nullptr;
}

std::int32_t CDirectOutput::OpenSymbol(const std::u16string& symbol, bool block)
{
    std::lock_guard<std::mutex> hold(lock_);
    // Ids are never handed out twice; at the end of the range no more symbols open.
    if (nextSymbolId_ == INT32_MAX)
        return 0;
    auto found = symbolTable_.find(symbol);
    if (found != symbolTable_.end()) {
        SymbolState& state = found->second;
        if (state.Blocked() || block || state.OpenCount() == SymbolState::MaxOpenCount)
            return 0;
        state.SetUse(state.OpenCount() + 1, false);
    } else {
        SymbolState state;
        state.SetUse(1, block);
        if (!directory_.QuerySymbolInfo(symbol, state))
            return 0;
        symbolTable_.emplace(symbol, state);
    }
    const std::int32_t id = ++nextSymbolId_;
    symbolIdTable_.emplace(id, symbol);
    if (supplier_)
        supplier_->Opened();
    return id;
}

bool CDirectOutput::IsBlockSymbol(const std::u16string& symbol)
{
    std::lock_guard<std::mutex> hold(lock_);
    auto found = symbolTable_.find(symbol);
    return found != symbolTable_.end() && found->second.Blocked();
}

void CDirectOutput::Flush()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (supplier_)
        supplier_->Flush();
}

void CDirectOutput::SetFlushTimer(std::int32_t milliseconds)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (supplier_)
        supplier_->SetFlushTimer(milliseconds);
}

std::int16_t CDirectOutput::SendData(const std::uint8_t* bytes, std::size_t size)
{
    std::lock_guard<std::mutex> hold(lock_);
    DataPacket::ParsedPacket packet;
    if (!supplier_ || !DataPacket::ParseDataPacket(bytes, size, packet))
        return 0;
    auto id = symbolIdTable_.find(packet.header.symbolId);
    if (id == symbolIdTable_.end())
        return 0;
    auto symbol = symbolTable_.find(id->second);
    if (symbol == symbolTable_.end())
        return 0;
    return Deliver(symbol->first, symbol->second, packet);
}

std::int16_t CDirectOutput::Deliver(const std::u16string& symbol, const SymbolState& state,
                                    const DataPacket::ParsedPacket& packet)
{
    SupplierPacket::Fields fields;
    if (!directory_.ToAnsiName(symbol, fields.ansiName))
        return 0;
    void* block = supplier_->AllocateBlock(packet.recordBytes);
    if (!block)
        return 0;
    if (packet.recordBytes)
        std::memcpy(block, packet.records, packet.recordBytes);
    fields.exchangeCode = state.exchangeCode;
    fields.category = state.category;
    fields.dataKind = packet.header.dataKind;
    fields.recordType = packet.header.recordType;
    fields.blockAddress = reinterpret_cast<std::uintptr_t>(block);
    fields.recordCount = packet.header.recordCount;
    std::uint8_t supplierPacket[SupplierPacket::NativeSize];
    if (!SupplierPacket::Build(fields, sizeof(void*), supplierPacket)) {
        supplier_->FreeBlock(block);
        return 0;
    }
    const auto accepted = static_cast<std::int16_t>(supplier_->Deliver(supplierPacket) & 0xFFFF);
    if (accepted)
        supplier_->Confirm();
    return accepted;
}

bool CDirectOutput::CloseSymbol(std::int32_t symbolId)
{
    std::lock_guard<std::mutex> hold(lock_);
    auto id = symbolIdTable_.find(symbolId);
    if (id == symbolIdTable_.end())
        return false;
    auto symbol = symbolTable_.find(id->second);
    if (symbol == symbolTable_.end())
        return false;
    SymbolState& state = symbol->second;
    if (state.OpenCount() <= 1)
        symbolTable_.erase(symbol);
    else
        state.SetUse(state.OpenCount() - 1, state.Blocked());
    symbolIdTable_.erase(id);
    if (supplier_)
        supplier_->Closed();
    return true;
}

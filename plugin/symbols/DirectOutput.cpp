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

std::int16_t CDirectOutput::SendData(const std::uint8_t* bytes, std::size_t size,
                                     const std::function<bool()>& endAccess)
{
    std::lock_guard<std::mutex> hold(lock_);
    CopiedPacket copy;
    const bool copied = CopyPacket(bytes, size, copy);
    if (!endAccess()) {
        if (copied)
            supplier_->FreeBlock(copy.block);
        return 0;
    }
    return copied ? Deliver(copy) : 0;
}

bool CDirectOutput::CopyPacket(const std::uint8_t* bytes, std::size_t size, CopiedPacket& copy)
{
    DataPacket::ParsedPacket packet;
    if (!supplier_ || !DataPacket::ParseDataPacket(bytes, size, packet))
        return false;
    copy.block = supplier_->AllocateBlock(packet.recordBytes);
    if (!copy.block)
        return false;
    if (packet.recordBytes)
        std::memcpy(copy.block, packet.records, packet.recordBytes);
    copy.header = packet.header;
    return true;
}

// Hands the copy to the supplier, or frees it when its id or name does not lead to a symbol.
std::int16_t CDirectOutput::Deliver(const CopiedPacket& copy)
{
    auto id = symbolIdTable_.find(copy.header.symbolId);
    auto symbol = id == symbolIdTable_.end() ? symbolTable_.end() : symbolTable_.find(id->second);
    SupplierPacket::Fields fields;
    if (symbol == symbolTable_.end() || !directory_.ToAnsiName(symbol->first, fields.ansiName)) {
        supplier_->FreeBlock(copy.block);
        return 0;
    }
    fields.exchangeCode = symbol->second.exchangeCode;
    fields.category = symbol->second.category;
    fields.dataKind = copy.header.dataKind;
    fields.recordType = copy.header.recordType;
    fields.blockAddress = reinterpret_cast<std::uintptr_t>(copy.block);
    fields.recordCount = copy.header.recordCount;
    std::uint8_t supplierPacket[SupplierPacket::NativeSize];
    if (!SupplierPacket::Build(fields, sizeof(void*), supplierPacket)) {
        supplier_->FreeBlock(copy.block);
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

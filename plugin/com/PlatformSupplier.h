// The direct-output object's supplier calls, forwarded to the platform's CSupplierData.
// Record blocks come from the process heap, which the platform's side frees with.
#pragma once

#include "plugin/com/CSupplierData.h"
#include "plugin/symbols/ISupplier.h"

class CPlatformSupplier final : public ISupplier {
public:
    explicit CPlatformSupplier(CSupplierData* supplier) : supplier_(supplier) {}

    void Opened() override;
    std::int32_t Deliver(std::uint8_t* packet) override;
    void Closed() override;
    void Confirm() override;
    void SetFlushTimer(std::int32_t milliseconds) override;
    void Flush() override;
    void* AllocateBlock(std::size_t bytes) override;
    void FreeBlock(void* block) override;

private:
    CSupplierData* supplier_;
};

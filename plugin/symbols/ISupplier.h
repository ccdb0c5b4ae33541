// The platform's supplier object as the direct-output object calls it. The Windows build
// forwards to the platform's object; tests record the calls.
#pragma once

#include <cstddef>
#include <cstdint>

class ISupplier {
public:
    virtual ~ISupplier() = default;
    virtual void Opened() = 0;
    // Hands over a supplier packet (SupplierPacket::NativeSize bytes); the answer's low
    // 16 bits tell whether the platform took it.
    virtual std::int32_t Deliver(std::uint8_t* packet) = 0;
    virtual void Closed() = 0;
    // Follows every accepted packet.
    virtual void Confirm() = 0;
    virtual void SetFlushTimer(std::int32_t milliseconds) = 0;
    virtual void Flush() = 0;
    // The record block passes to the platform with the packet, so it comes from the
    // allocator the platform frees with.
    virtual void* AllocateBlock(std::size_t bytes) = 0;
    virtual void FreeBlock(void* block) = 0;
};

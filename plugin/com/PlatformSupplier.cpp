#include "plugin/com/PlatformSupplier.h"

#include <windows.h>

void CPlatformSupplier::Opened()
{
    supplier_->Opened();
}

std::int32_t CPlatformSupplier::Deliver(std::uint8_t* packet)
{
    return supplier_->Deliver(packet, 0);
}

void CPlatformSupplier::Closed()
{
    supplier_->Closed();
}

void CPlatformSupplier::Confirm()
{
    static const char empty[1] = "";
    supplier_->Confirm(1, empty);
}

void CPlatformSupplier::SetFlushTimer(std::int32_t milliseconds)
{
    supplier_->SetFlushTimer(milliseconds, 1, 0);
}

void CPlatformSupplier::Flush()
{
    supplier_->Flush();
}

void* CPlatformSupplier::AllocateBlock(std::size_t bytes)
{
    return HeapAlloc(GetProcessHeap(), 0, bytes ? bytes : 1);
}

void CPlatformSupplier::FreeBlock(void* block)
{
    HeapFree(GetProcessHeap(), 0, block);
}

#include "neighbours/trading-platform/host/HostSupplier.h"

#include "plugin/packet/DataPacket.h"
#include "plugin/packet/SupplierPacket.h"

#include <cstring>

namespace {

std::string Hex(const std::uint8_t* bytes, std::size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

}  // namespace

CHostSupplier::CHostSupplier(const std::string& logPath, int answer)
    : log_(std::fopen(logPath.c_str(), "wb")), answer_(answer)
{
}

CHostSupplier::~CHostSupplier()
{
    if (log_)
        std::fclose(log_);
}

void CHostSupplier::Write(const std::string& line)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!log_)
        return;
    std::fputs((line + "\n").c_str(), log_);
    std::fflush(log_);
}

int CHostSupplier::Opened()
{
    Write("open");
    return 1;
}

// Logged: the packet's bytes before the block address, the count, and the records the
// block holds; the block is the platform's to free, here from the process heap.
int CHostSupplier::Deliver(void* packet, int reserved)
{
    const auto* bytes = static_cast<const std::uint8_t*>(packet);
    std::int32_t count = 0;
    std::memcpy(&count, bytes + SupplierPacket::CountOffset(sizeof(void*)), 4);
    void* block = nullptr;
    std::memcpy(&block, bytes + SupplierPacket::BlockOffset, sizeof block);
    const std::size_t recordBytes =
        static_cast<std::size_t>(count) * DataPacket::RecordSize(bytes[SupplierPacket::RecordTypeOffset]);
    Write("send " + Hex(bytes, SupplierPacket::BlockOffset) + " count " + std::to_string(count) + " records " +
          Hex(static_cast<const std::uint8_t*>(block), recordBytes) + " reserved " + std::to_string(reserved));
    HeapFree(GetProcessHeap(), 0, block);
    return answer_;
}

int CHostSupplier::Closed()
{
    Write("close");
    return 1;
}

int CHostSupplier::Unused4()
{
    Write("unexpected 4");
    return 0;
}

int CHostSupplier::Confirm(int one, const char* empty)
{
    Write("confirm " + std::to_string(one) + " '" + (empty ? empty : "(null)") + "'");
    return 1;
}

int CHostSupplier::SetFlushTimer(long milliseconds, int one, int zero)
{
    Write("timer " + std::to_string(milliseconds) + " " + std::to_string(one) + " " + std::to_string(zero));
    return 1;
}

int CHostSupplier::Flush()
{
    Write("flush");
    return 1;
}

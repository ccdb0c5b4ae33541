// WM_COPYDATA blocks come from other processes: any bytes and sizes give a value or nothing.
#include "server/app/frame/CopyDataPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)CCopyDataPayload::Text(data, size);
    (void)CCopyDataPayload::Text(data, size, size / 2);
    (void)CCopyDataPayload::Dword(data, size);
    return 0;
}

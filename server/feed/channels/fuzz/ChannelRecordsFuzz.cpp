// Reads arbitrary bytes as one buffer of a shared-memory channel (header and records), as
// each kind of record the channels carry. Another process writes that memory, so no header or
// record may make a reader crash, read past the buffer or allocate by an unchecked count.
#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"
#include "server/feed/channels/ChannelBuffer.h"
#include "server/feed/records/TradeDataRecordDword.h"
#include "server/feed/records/VendorData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

template <class T>
void ReadAs(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> view(CChannelBuffer::kSize, 0);
    std::copy(data, data + std::min<std::size_t>(size, view.size()), view.begin());
    CChannelBuffer buffer(view.data());
    std::vector<T> records;
    buffer.ReadAll(records);
    if (buffer.GetWriteOffset() != CChannelBuffer::kHeaderSize || buffer.GetCount() != 0) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadAs<CVendorData>(data, size);
    ReadAs<CTradeDataRecordDword>(data, size);
    ReadAs<CRuvFeedMessage>(data, size);
    ReadAs<CHistServerData>(data, size);
    ReadAs<CTickServerData>(data, size);
    return 0;
}

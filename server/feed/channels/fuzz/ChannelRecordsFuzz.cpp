// Reads arbitrary bytes as one buffer of a shared-memory channel (header and records), as one
// of the kinds of record the channels carry. Another process writes that memory, so no header or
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

// Zero bytes a damaged write offset may reach past the input, as it reaches the rest of the
// mapping. Zeros read as records of every kind, so a whole mapping's worth of them adds
// thousands of records per input and nothing new to explore: a few hundred reach the same
// paths, and keep each input well under a millisecond instead of about ten.
constexpr std::size_t kZeroTail = 256;

std::uint32_t Word(const std::vector<std::uint8_t>& view)
{
    return static_cast<std::uint32_t>(view[0]) | static_cast<std::uint32_t>(view[1]) << 8 |
           static_cast<std::uint32_t>(view[2]) << 16 | static_cast<std::uint32_t>(view[3]) << 24;
}

// The buffer a writer would have left: the input from the header on, followed by zeros up to
// its write offset (no further than kZeroTail past the input). The view ends where the reader
// may read, so a read past the offset is caught as one past the memory.
std::vector<std::uint8_t> ViewOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> view(data, data + std::min<std::size_t>(size, CChannelBuffer::kSize));
    view.resize(std::max<std::size_t>(view.size(), CChannelBuffer::kHeaderSize), 0);
    const std::uint32_t offset = Word(view);
    if (offset > view.size() && offset <= CChannelBuffer::kSize) {
        const auto reached = static_cast<std::uint32_t>(std::min<std::size_t>(offset, view.size() + kZeroTail));
        for (int i = 0; i < 4; ++i) {
            view[i] = static_cast<std::uint8_t>(reached >> (8 * i));
        }
        view.resize(reached, 0);
    }
    return view;
}

template <class T>
void ReadAs(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> view = ViewOf(data, size);
    CChannelBuffer buffer(view.data());
    std::vector<T> records;
    buffer.ReadAll(records);
    if (buffer.GetWriteOffset() != CChannelBuffer::kHeaderSize || buffer.GetCount() != 0) {
        __builtin_trap();
    }
}

}  // namespace

// The first byte names the kind of record the rest is read as: a channel carries one kind, and
// one read per input (not five) leaves the fuzzer the time to explore each reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    switch (data[0] % 5) {
    case 0: ReadAs<CVendorData>(data + 1, size - 1); break;
    case 1: ReadAs<CTradeDataRecordDword>(data + 1, size - 1); break;
    case 2: ReadAs<CRuvFeedMessage>(data + 1, size - 1); break;
    case 3: ReadAs<CHistServerData>(data + 1, size - 1); break;
    default: ReadAs<CTickServerData>(data + 1, size - 1); break;
    }
    return 0;
}

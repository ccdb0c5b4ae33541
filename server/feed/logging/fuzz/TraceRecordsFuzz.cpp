// Input from other processes: the trace viewer's byte stream and Tracewell's copy-data blocks.
#include "server/feed/logging/LogMessage.h"
#include "server/feed/logging/TraceViewerRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> stream(data, data + size);
    std::u16string piece;
    while (CTraceViewerRecord::TakeFrom(stream, piece) == CTraceViewerRecord::Take::record) {
        if (piece.size() > CTraceViewerRecord::kMaxUnits) {
            __builtin_trap();
        }
    }
    std::vector<std::uint8_t> block(data, data + size);
    block.resize(CLogMessage::kSize);
    if (const auto message = CLogMessage::FromBlock(block.data(), block.size())) {
        const CLogMessage::Block again = message->ToBlock();
        if (again.size() != CLogMessage::kSize) {
            __builtin_trap();
        }
    }
    return 0;
}

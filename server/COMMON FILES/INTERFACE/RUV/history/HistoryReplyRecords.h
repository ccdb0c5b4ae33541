#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/DbcBarHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/DbcDailyHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/DbcTickHistory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CRuvDailyRequest;
class CRuvTickRequest;

// The records of the history replies, each written field by field into a zero-filled buffer.
// Symbols from a request are written within their 64-byte field, always with a NUL.
class CHistoryReplyRecords {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The answer to "$TSDAYS", from the request record (start and end words, the word at 304
    // and the symbol field at 308).
    static Bytes BuildTsDaysReply(const std::uint8_t* request, std::size_t size);

    // The first 32 bytes of a reply with type 5 and length 32.
    static Bytes BuildEndRecord(const Bytes& reply);

    // A daily answer before packing: the header of the request's type followed by one output
    // record per bar, in the order given.
    static Bytes BuildDailyPrepared(const CRuvDailyRequest& request, const std::vector<dbcDailyHistory>& bars);
    static std::size_t DailyHeaderSize(std::uint32_t requestType);
    static std::size_t DailyRecordSize(std::uint32_t requestType);
    // The daily no-data record (without its end record); empty for types that get no reply.
    static Bytes BuildDailyNoData(const CRuvDailyRequest& request);

    // The 396-byte no-data record of a tick or intraday request.
    static Bytes BuildTickNoData(const CRuvTickRequest& request);
    // Block headers; `endMark` goes to 384 (bars) or 380 (ticks).
    static Bytes BuildBarBlockHeader(const CRuvTickRequest& request, std::uint32_t count, std::uint32_t endMark,
                                     std::size_t packedLength);
    static Bytes BuildTickBlockHeader(const CRuvTickRequest& request, std::uint32_t count, std::uint32_t endMark,
                                      std::size_t packedLength);
    // `count` bars (56 bytes each) or ticks (40 bytes each) from `first` on, in their record
    // layout.
    static Bytes BuildBarRecords(const std::vector<dbcBarHistory>& bars, std::size_t first, std::size_t count);
    static Bytes BuildTickRecords(const std::vector<dbcTickHistory>& ticks, std::size_t first, std::size_t count);
};

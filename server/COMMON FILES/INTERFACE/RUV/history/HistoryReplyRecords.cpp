#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryReplyRecords.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryDates.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistorySymbol.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvDailyRequest.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvTickRequest.h"

#include <algorithm>
#include <string>

using namespace ruv_history;
using Bytes = CHistoryReplyRecords::Bytes;

namespace {

static_assert(dbcBarHistory::kArchiveSize == 56 && dbcTickHistory::kArchiveSize == 40);
static_assert(kDailyOleRecordSize == dbcDailyHistory::kArchiveSize);
static_assert(kBarHeaderSize == 400 && kTickHeaderSize == 396 && kTsDaysReplySize == 396);

// Fields at fixed offsets of a zero-filled record; a field that does not fit raises
// CArchiveException instead of writing past the record.
class CFieldWriter {
public:
    explicit CFieldWriter(Bytes& record) : m_record(record) {}

    template <class T>
    CFieldWriter& Put(std::size_t offset, T value)
    {
        if (offset > m_record.size()) {
            throw CArchiveException("reply: field beyond the record");
        }
        CArchive ar(CArchive::store, m_record.data() + offset, m_record.size() - offset);
        ar << value;
        return *this;
    }

    CFieldWriter& PutBytes(std::size_t offset, const std::uint8_t* bytes, std::size_t count)
    {
        if (offset > m_record.size() || count > m_record.size() - offset) {
            throw CArchiveException("reply: field beyond the record");
        }
        std::copy(bytes, bytes + count, m_record.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }

    // At most 63 characters and the NUL in the 64-byte symbol field.
    CFieldWriter& PutSymbol(std::size_t offset, const std::string& symbol)
    {
        const std::size_t length = std::min(symbol.size(), kSymbolFieldSize - 1);
        return PutBytes(offset, reinterpret_cast<const std::uint8_t*>(symbol.data()), length);
    }

private:
    Bytes& m_record;
};

Bytes Zeroed(std::size_t size)
{
    return Bytes(size, 0);
}

void PutSignature(CFieldWriter& w, std::uint32_t type, std::size_t length)
{
    w.PutBytes(0, reinterpret_cast<const std::uint8_t*>(kSignature), kSignatureSize);
    w.Put(kTypeOffset, type).Put(kLengthOffset, static_cast<std::uint32_t>(length));
}

void PutDailyRecord(CFieldWriter& w, std::size_t at, std::uint32_t requestType, const dbcDailyHistory& bar)
{
    const std::uint32_t date = CHistoryDates::ToYyyymmdd(COleDateTime(bar.date));
    const bool withInterest = bar.openInterest > 0;
    w.Put(at + 0, date);
    w.Put(at + 4, static_cast<std::uint32_t>(withInterest ? 63 : 31));
    w.Put(at + 8, static_cast<double>(bar.open));
    w.Put(at + 16, static_cast<double>(bar.high));
    w.Put(at + 24, static_cast<double>(bar.low));
    w.Put(at + 32, static_cast<double>(bar.close));
    w.Put(at + 40, static_cast<double>(bar.volume));
    w.Put(at + 48, withInterest ? static_cast<double>(bar.openInterest) : 0.0);
    if (requestType != kDailyType12) {
        w.Put(at + 64, date);
    }
}

void PutDailyOleRecord(Bytes& prepared, std::size_t at, const dbcDailyHistory& bar)
{
    dbcDailyHistory copy = bar;
    copy.openInterest = 0;
    CArchive ar(CArchive::store, prepared.data() + at, kDailyOleRecordSize);
    copy.Store(ar);
}

void PutDailyHeader(CFieldWriter& w, const CRuvDailyRequest& r, std::uint32_t n, std::size_t length,
                    std::uint32_t first, std::uint32_t last)
{
    if (r.m_requestType == kDailyOleType) {
        PutSignature(w, 2, length);
        w.Put(24, 1u).Put(28, r.m_requestWord).Put(32, 1u).Put(36, 0u);
        w.Put(48, 1u).Put(52, n).Put(60, static_cast<std::uint32_t>(kDailyOleRecordSize * n));
        w.PutSymbol(64, r.m_symbol).Put(164, r.m_secondWord);
        return;
    }
    const bool type22 = r.m_requestType == kDailyType22;
    PutSignature(w, r.m_requestType == kDailyType12 ? 13 : type22 ? 21 : 19, length);
    w.Put(24, 1u).Put(28, r.m_requestWord).Put(32, 0u).Put(36, n).PutSymbol(40, r.m_symbol);
    w.Put(192, r.m_period).Put(196, 1u);
    if (type22) {
        w.Put(184, first).Put(188, last).Put(204, r.m_secondWord);
    } else {
        w.Put(200, r.m_secondWord);
    }
}

void PutTickRecord(CArchive& ar, const dbcTickHistory& t)
{
    ar << t.word0 << t.word1 << t.value << t.word4 << t.word5 << t.word6 << t.word7 << t.word8 << t.word9;
}

}  // namespace

Bytes CHistoryReplyRecords::BuildTsDaysReply(const std::uint8_t* request, std::size_t size)
{
    std::uint32_t start = 0, end = 0, word304 = 0;
    if (size < kTickMinimum) {
        throw CArchiveException("$TSDAYS: request shorter than its fields");
    }
    Bytes reply = Zeroed(kTsDaysReplySize);
    CFieldWriter w(reply);
    CArchive(request + 40, size - 40) >> start >> end;
    CArchive(request + kTickFirstWordOffset, size - kTickFirstWordOffset) >> word304;
    PutSignature(w, 2, kTsDaysReplySize);
    w.Put(24, 1u).Put(40, start).Put(44, end);
    w.PutBytes(48, reinterpret_cast<const std::uint8_t*>(kTsDaysText), sizeof kTsDaysText - 1);
    w.Put(304, word304).PutBytes(kTickSymbolOffset, request + kTickSymbolOffset, kSymbolFieldSize);
    w.Put(376, kNoDataMark).Put(380, 1u);
    return reply;
}

Bytes CHistoryReplyRecords::BuildEndRecord(const Bytes& reply)
{
    Bytes end(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(std::min(reply.size(), kEndRecordSize)));
    end.resize(kEndRecordSize, 0);
    CFieldWriter(end).Put(kTypeOffset, kEndRecordType).Put(kLengthOffset, static_cast<std::uint32_t>(kEndRecordSize));
    return end;
}

std::size_t CHistoryReplyRecords::DailyHeaderSize(std::uint32_t requestType)
{
    switch (requestType) {
    case kDailyOleType:
        return kDailyOleHeaderSize;
    case kDailyType12:
        return kDaily12HeaderSize;
    case kDailyType22:
        return kDaily22HeaderSize;
    default:
        return kDaily18HeaderSize;
    }
}

std::size_t CHistoryReplyRecords::DailyRecordSize(std::uint32_t requestType)
{
    switch (requestType) {
    case kDailyOleType:
        return kDailyOleRecordSize;
    case kDailyType12:
        return kDaily12RecordSize;
    case kDailyType22:
        return kDaily22RecordSize;
    default:
        return kDaily18RecordSize;
    }
}

Bytes CHistoryReplyRecords::BuildDailyPrepared(const CRuvDailyRequest& request,
                                               const std::vector<dbcDailyHistory>& bars)
{
    const std::uint32_t type = request.m_requestType;
    const std::size_t headerSize = DailyHeaderSize(type);
    const std::size_t recordSize = DailyRecordSize(type);
    Bytes prepared = Zeroed(headerSize + recordSize * bars.size());
    CFieldWriter w(prepared);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const std::size_t at = headerSize + recordSize * i;
        if (type == kDailyOleType) {
            PutDailyOleRecord(prepared, at, bars[i]);
        } else {
            PutDailyRecord(w, at, type, bars[i]);
        }
    }
    const std::uint32_t first = bars.empty() ? 0 : CHistoryDates::ToYyyymmdd(COleDateTime(bars.front().date));
    const std::uint32_t last = bars.empty() ? 0 : CHistoryDates::ToYyyymmdd(COleDateTime(bars.back().date));
    PutDailyHeader(w, request, static_cast<std::uint32_t>(bars.size()), prepared.size(), first, last);
    return prepared;
}

Bytes CHistoryReplyRecords::BuildDailyNoData(const CRuvDailyRequest& r)
{
    switch (r.m_requestType) {
    case kDailyOleType: {
        Bytes record = Zeroed(kDailyNoDataType1Size);
        CFieldWriter w(record);
        PutSignature(w, 6, record.size());
        w.Put(24, 1u).Put(28, r.m_requestWord).Put(32, static_cast<std::uint32_t>(kDaily12HeaderSize));
        return record;
    }
    case kDailyType12:
    case kDailyType22: {
        const bool type22 = r.m_requestType == kDailyType22;
        Bytes record = Zeroed(type22 ? kDaily22HeaderSize : kDaily12HeaderSize);
        CFieldWriter w(record);
        PutSignature(w, type22 ? 21 : 12, record.size());
        w.Put(20, kNoDataMark).Put(24, 1u).Put(28, r.m_requestWord).Put(32, kNoDataMark).PutSymbol(40, r.m_symbol);
        w.Put(192, r.m_period).Put(196, 1u).Put(type22 ? 204 : 200, r.m_secondWord);
        return record;
    }
    default:
        return Bytes();
    }
}

Bytes CHistoryReplyRecords::BuildTickNoData(const CRuvTickRequest& r)
{
    Bytes record = Zeroed(kTickHeaderSize);
    CFieldWriter w(record);
    PutSignature(w, 2, record.size());
    w.Put(24, 1u).Put(28, r.m_requestWord);
    w.Put(40, CHistoryDates::ToHeaderSeconds(r.m_start)).Put(44, CHistoryDates::ToHeaderSeconds(r.m_end));
    w.Put(304, r.m_firstWord).PutSymbol(308, r.m_symbol);
    w.Put(376, kNoDataMark).Put(380, 1u).Put(384, 0u);
    return record;
}

Bytes CHistoryReplyRecords::BuildBarBlockHeader(const CRuvTickRequest& r, std::uint32_t count, std::uint32_t endMark,
                                                std::size_t packedLength)
{
    Bytes header = Zeroed(kBarHeaderSize);
    CFieldWriter w(header);
    PutSignature(w, 3, kBarHeaderSize + packedLength);
    w.Put(24, 1u).Put(28, r.m_requestWord);
    w.Put(40, CHistoryDates::ToHeaderSeconds(r.m_start)).Put(44, CHistoryDates::ToHeaderSeconds(r.m_end));
    w.Put(48, r.m_barWord).Put(308, r.m_firstWord).Put(380, 1u).Put(384, endMark).Put(388, count);
    return header;
}

Bytes CHistoryReplyRecords::BuildTickBlockHeader(const CRuvTickRequest& r, std::uint32_t count, std::uint32_t endMark,
                                                 std::size_t packedLength)
{
    Bytes header = Zeroed(kTickHeaderSize);
    CFieldWriter w(header);
    PutSignature(w, 2, kTickHeaderSize + packedLength);
    w.Put(24, 1u).Put(28, r.m_requestWord);
    w.Put(40, CHistoryDates::ToHeaderSeconds(r.m_start)).Put(44, CHistoryDates::ToHeaderSeconds(r.m_end));
    w.Put(304, r.m_firstWord).Put(376, 1u).Put(380, endMark).Put(384, count);
    return header;
}

Bytes CHistoryReplyRecords::BuildBarRecords(const std::vector<dbcBarHistory>& bars, std::size_t first,
                                            std::size_t count)
{
    Bytes records = Zeroed(count * dbcBarHistory::kArchiveSize);
    CArchive ar(CArchive::store, records.data(), records.size());
    for (std::size_t i = first; i < first + count; ++i) {
        bars.at(i).Store(ar);
    }
    return records;
}

Bytes CHistoryReplyRecords::BuildTickRecords(const std::vector<dbcTickHistory>& ticks, std::size_t first,
                                             std::size_t count)
{
    Bytes records = Zeroed(count * dbcTickHistory::kArchiveSize);
    CArchive ar(CArchive::store, records.data(), records.size());
    for (std::size_t i = first; i < first + count; ++i) {
        PutTickRecord(ar, ticks.at(i));
    }
    return records;
}

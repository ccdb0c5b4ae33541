#include "neighbours/chart-client/HistoryChartSession.h"

#include "framework/afx/OleDateTime.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/KeepAliveRecord.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordPatch.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordView.h"


namespace {

constexpr std::uint32_t kDayType = ruv_history::kDailyType12;
constexpr std::size_t kDailyRequestSize = 120;
constexpr std::size_t kIntradayRequestSize = 396;
constexpr std::uint32_t kBarMinutes = 1;

std::uint32_t Yyyymmdd(std::uint32_t seconds)
{
    const COleDateTime date = COleDateTime::FromUnixSeconds(seconds);
    return static_cast<std::uint32_t>(date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay());
}

std::string Word(const CRecordView& record, std::size_t offset)
{
    return std::to_string(record.GetU32(offset));
}

std::string Symbol(const CRecordView& record, std::size_t offset)
{
    return record.Has(offset, ruv_history::kSymbolFieldSize) ? record.GetText(offset, ruv_history::kSymbolFieldSize - 1) : std::string();
}

// A record too short for the fields its type has.
std::string Unexpected(std::uint32_t type, const std::string& request, std::size_t length)
{
    return "record of type " + std::to_string(type) + ", " + request + ", " + std::to_string(length) + " bytes";
}

bool IsNoData(const CRecordView& record, std::size_t offset)
{
    return record.Has(offset, 4) && static_cast<std::int32_t>(record.GetU32(offset)) == ruv_history::kNoDataMark;
}

}  // namespace

CHistoryChartSession::CHistoryChartSession(const std::string& name, const std::vector<Ask>& asks, int days,
                                           std::uint32_t nowSeconds, LineSink lines)
    : m_name(name), m_asks(asks), m_days(days), m_now(nowSeconds), m_lines(std::move(lines))
{
    m_outgoing.assign(ruv_history::kAuthorisationSize, 0);
    CRecordPatch patch(m_outgoing.data(), m_outgoing.size());
    patch.PutU32(ruv_history::kLengthOffset, static_cast<std::uint32_t>(ruv_history::kAuthorisationSize));
    patch.PutText(ruv_history::kNameOffset, name.substr(0, ruv_history::kNameFieldSize - 1));
}

std::vector<std::uint8_t> CHistoryChartSession::BuildRequest(const Ask& ask, std::uint32_t requestWord, int days,
                                                             std::uint32_t nowSeconds)
{
    const std::uint32_t start = nowSeconds - static_cast<std::uint32_t>(days) * 86400u;
    const bool daily = ask.kind == Ask::Kind::daily;
    std::vector<std::uint8_t> record(daily ? kDailyRequestSize : kIntradayRequestSize, 0);
    CRecordPatch patch(record.data(), record.size());
    patch.PutBytes(0, ruv_history::kSignature, ruv_history::kSignatureSize);
    patch.PutU32(ruv_history::kLengthOffset, static_cast<std::uint32_t>(record.size()));
    patch.PutU32(ruv_history::kDataRequestOffset, static_cast<std::uint32_t>(ruv_history::kDataRequestMark));
    patch.PutU32(ruv_history::kRequestWordOffset, requestWord);
    const std::string symbol = ask.symbol.substr(0, (daily ? ruv_history::kCompactSymbolFieldSize : ruv_history::kSymbolFieldSize) - 1);
    if (daily) {
        patch.PutU32(ruv_history::kTypeOffset, kDayType);
        patch.PutText(40, symbol);
        patch.PutU32(76, Yyyymmdd(nowSeconds));
        patch.PutU32(80, Yyyymmdd(start));
        return record;
    }
    patch.PutU32(ruv_history::kTypeOffset, ask.kind == Ask::Kind::ticks ? ruv_history::kTickType : ruv_history::kBarType);
    patch.PutU32(40, start);
    patch.PutU32(44, nowSeconds);
    if (ask.kind == Ask::Kind::ticks) {
        patch.PutU32(ruv_history::kTickFirstWordOffset, requestWord);
        patch.PutText(ruv_history::kTickSymbolOffset, symbol);
    } else {
        patch.PutU32(48, kBarMinutes);
        patch.PutU32(308, requestWord);
        patch.PutText(312, symbol);
    }
    return record;
}

std::vector<std::uint8_t> CHistoryChartSession::TakeOutgoing()
{
    std::vector<std::uint8_t> bytes;
    bytes.swap(m_outgoing);
    return bytes;
}

void CHistoryChartSession::OnReceived(const std::uint8_t* data, std::size_t length)
{
    m_bytes += length;
    if (HasFailed()) {
        return;
    }
    m_held.insert(m_held.end(), data, data + length);
    std::size_t p = 0;
    while (!HasFailed()) {
        const std::size_t left = m_held.size() - p;
        if (!m_answered) {
            if (left < kEchoSize) {
                break;
            }
            const CRecordView echo(m_held.data() + p, kEchoSize);
            Print("echo: server \"" + echo.GetText(ruv_history::kNameOffset, ruv_history::kNameFieldSize - 1) + "\"");
            m_answered = true;
            p += kEchoSize;
            SendRequests();
            continue;
        }
        if (left < ruv_history::kLengthKnownSize) {
            break;
        }
        const std::uint32_t recordLength = CRecordView(m_held.data() + p, left).GetU32(ruv_history::kLengthOffset);
        if (recordLength < ruv_history::kLengthKnownSize || recordLength > ruv_history::kMaxRecordLength) {
            m_failure = "the server announced a record of " + std::to_string(recordLength) + " bytes";
            break;
        }
        if (left < recordLength) {
            break;
        }
        OnRecord(m_held.data() + p, recordLength);
        p += recordLength;
    }
    m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(p));
}

void CHistoryChartSession::SendRequests()
{
    std::uint32_t word = 0;
    for (const Ask& ask : m_asks) {
        const std::vector<std::uint8_t> request = BuildRequest(ask, ++word, m_days, m_now);
        m_outgoing.insert(m_outgoing.end(), request.begin(), request.end());
    }
}

void CHistoryChartSession::OnRecord(const std::uint8_t* record, std::size_t length)
{
    ++m_records;
    const std::string line = Describe(record, length);
    // A daily no-data reply is followed by its end record; the others end a request alone.
    const bool last = line.size() >= 7 && line.compare(line.size() - 7, 7, " (last)") == 0;
    const bool tickNoData = line.rfind("no data: request", 0) == 0 && line.find("(ticks)") != std::string::npos;
    if (line.rfind("end of request", 0) == 0 || tickNoData || last) {
        ++m_finished;
    }
    Print(line);
}

std::string CHistoryChartSession::Describe(const std::uint8_t* data, std::size_t length)
{
    const CRecordView record(data, length);
    if (length < ruv_history::kHeaderSize || !record.HoldsText(0, ruv_history::kSignatureTag)) {
        return "unknown record of " + std::to_string(length) + " bytes";
    }
    const std::uint32_t type = record.GetU32(ruv_history::kTypeOffset);
    const std::string request = "request " + Word(record, ruv_history::kRequestWordOffset);
    switch (type) {
    case CKeepAliveRecord::kRecordType: return "keep-alive";
    case ruv_history::kEndRecordType: return "end of " + request;
    case ruv_history::kTickType:
        if (length == ruv_history::kTickHeaderSize && IsNoData(record, 376)) {
            const std::string text = record.GetText(48, sizeof ruv_history::kTsDaysText - 1);
            if (text.rfind("TSDAYS=", 0) == 0) {
                return "tsdays: " + text;
            }
            return "no data: " + request + " (ticks) " + Symbol(record, ruv_history::kTickSymbolOffset);
        }
        if (!record.Has(380, 8)) {
            return Unexpected(type, request, length);
        }
        return "ticks: " + request + ", block of " + Word(record, 384) + (record.GetU32(380) != 0 ? " (last)" : "");
    case ruv_history::kBarType:
        if (!record.Has(384, 8)) {
            return Unexpected(type, request, length);
        }
        return "bars: " + request + ", block of " + Word(record, 388) + (record.GetU32(384) != 0 ? " (last)" : "");
    default: break;
    }
    if (IsNoData(record, 20) || (type == 6 && length == ruv_history::kDailyNoDataType1Size)) {
        return "no data: " + request + " (daily) " + (length >= 72 ? record.GetText(40, ruv_history::kCompactSymbolFieldSize - 1) : "");
    }
    if (!record.Has(ruv_history::kHeaderSize, 4)) {
        return Unexpected(type, request, length);
    }
    return "daily: " + request + ", type " + std::to_string(type) + ", " + Word(record, ruv_history::kHeaderSize) +
           " bytes of bars unpacked";
}

void CHistoryChartSession::Print(const std::string& line)
{
    if (m_lines) {
        m_lines(line);
    }
}

std::string CHistoryChartSession::Summarise() const
{
    return std::to_string(m_records) + " history records, " + std::to_string(m_finished) + " of " +
           std::to_string(m_asks.size()) + " requests finished, " + std::to_string(m_bytes) + " bytes";
}

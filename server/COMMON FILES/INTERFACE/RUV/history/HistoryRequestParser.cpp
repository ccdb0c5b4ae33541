#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryRequestParser.h"

#include "framework/afx/ArchiveException.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryAuthorisation.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryReplyRecords.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistorySymbol.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryTrace.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordView.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvDailyRequest.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvTickRequest.h"
#include "server/feed/helpers/DateFormats.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace ruv_history;

namespace {

constexpr char kThreadClass[] = "CServerSocketThread";
constexpr char kGlueFunction[] = "CServerSocketThread::GlueData";
constexpr char kParseFunction[] = "ParseHistoryClientData";
constexpr char kCorrectFunction[] = "CorrectSymbol";

std::size_t MinimumLength(std::uint32_t type)
{
    switch (type) {
    case kDailyOleType:
        return kDailyOleMinimum;
    case kTickType:
        return kTickMinimum;
    case kBarType:
        return kBarMinimum;
    case kBarCompactType:
        return kBarCompactMinimum;
    default:
        return kDailyCompactMinimum;
    }
}

// Unknown types are read as type 18.
std::uint32_t DailyTypeOf(std::uint32_t type)
{
    switch (type) {
    case kDailyOleType:
    case kDailyType12:
    case kDailyType22:
        return type;
    default:
        return kDailyType18;
    }
}

std::int64_t SignExtended(std::uint32_t word)
{
    return static_cast<std::int32_t>(word);
}

std::string DayText(const COleDateTime& date)
{
    return date.Format("%d/%m/%Y %H:%M:%S");
}

}  // namespace

CHistoryRequestParser::CHistoryRequestParser(HistoryTraceSwitches switches, IHistoryTrace* trace,
                                             const TimeZoneInfo* machineZone,
                                             CHistoryDates::LocalTimeFunction toLocal)
    : m_switches(switches), m_trace(trace), m_toLocal(std::move(toLocal))
{
    if (machineZone != nullptr) {
        m_machineZone = *machineZone;
    }
}

void CHistoryRequestParser::GlueData(CHistoryClientState& client, const std::uint8_t* data, std::size_t length,
                                     IHistoryClientSink& sink) const
{
    if (client.IsToBeDropped() || length == 0) {
        return;
    }
    Detailed(kGlueFunction, "Received " + std::to_string(length) + " bytes");
    std::vector<std::uint8_t>& held = client.GetHeldBytes();
    if (held.empty()) {
        Detailed(kGlueFunction, "Glue: has not incomplete buffer");
        const Outcome outcome = ParseHistoryClientData(client, data, length, sink);
        if (outcome.holdRest && !client.IsToBeDropped()) {
            held.assign(data + outcome.consumed, data + length);
        }
        return;
    }
    // The held bytes begin a record; the new ones go on from there. Parsed from a local copy,
    // so the state's buffer can take what is left over.
    Detailed(kGlueFunction, "Glue: has incomplete buffer");
    std::vector<std::uint8_t> joined;
    joined.swap(held);
    joined.insert(joined.end(), data, data + length);
    const Outcome outcome = ParseHistoryClientData(client, joined.data(), joined.size(), sink);
    if (outcome.holdRest && !client.IsToBeDropped()) {
        Detailed(kGlueFunction, "Glue: waited more received bytes");
        held.assign(joined.begin() + static_cast<std::ptrdiff_t>(outcome.consumed), joined.end());
    }
}

CHistoryRequestParser::Outcome CHistoryRequestParser::ParseHistoryClientData(CHistoryClientState& client,
                                                                             const std::uint8_t* data,
                                                                             std::size_t length,
                                                                             IHistoryClientSink& sink) const
{
    Detailed(kParseFunction, "Parsing " + std::to_string(length) + " bytes");
    std::size_t p = 0;
    while (p < length) {
        const std::size_t left = length - p;
        const std::uint8_t* at = data + p;
        if (!client.IsAuthorised()) {
            if (left < kAuthorisationSize) {
                Detailed(kParseFunction, "Alloc memory after authorisation");
                return Outcome{p, true};
            }
            Detailed(kParseFunction, "Authorisation");
            Authorise(client, at, sink);
            p += kAuthorisationSize;
            continue;
        }
        Detailed(kParseFunction, "After authorisation");
        if (left < kSignatureSize) {
            return Outcome{p, true};
        }
        Detailed(kParseFunction, "Signature " + CHistorySymbol::FieldText(at, kSignatureSize));
        if (!IsSigned(at)) {
            Detailed(kParseFunction, "Unknown signature");
            return Outcome{p, false};
        }
        if (left < kLengthKnownSize) {
            return Outcome{p, true};
        }
        const std::uint32_t recordLength = CRecordView(at, left).GetU32(kLengthOffset);
        if (recordLength == 0) {
            // A record that claims no bytes cannot be stepped over: the rest of this read goes,
            // the client stays.
            Detailed(kParseFunction, "Unknown signature");
            return Outcome{p, false};
        }
        if (recordLength > kMaxRecordLength) {
            DropClient(client, recordLength);
            return Outcome{p, false};
        }
        if (left < recordLength) {
            Detailed(kParseFunction, "Received incomplete record");
            return Outcome{p, true};
        }
        HandleRecord(client, CRecordView(at, recordLength), sink);
        p += recordLength;
    }
    return Outcome{p, false};
}

void CHistoryRequestParser::Authorise(CHistoryClientState& client, const std::uint8_t* record,
                                      IHistoryClientSink& sink) const
{
    const std::string name = CHistoryAuthorisation::GetClientName(record);
    Log("Connected client " + name);
    client.Authorise(name);
    for (const std::string& line : client.GetKind().GetConnectTraces()) {
        Plain(kParseFunction, line);
    }
    const CHistoryAuthorisation::Record echo = CHistoryAuthorisation::BuildEcho(record);
    sink.SendToThisClient(echo.data(), echo.size());
}

bool CHistoryRequestParser::IsSigned(const std::uint8_t* record) const
{
    return CHistorySymbol::FieldText(record, kSignatureSize).find(kSignatureTag) != std::string::npos;
}

void CHistoryRequestParser::DropClient(CHistoryClientState& client, std::uint32_t length) const
{
    const std::string reason = "History client announced a record of " + std::to_string(length) +
                               " bytes; at most " + std::to_string(kMaxRecordLength) +
                               " are accepted. Client dropped.";
    Plain(kParseFunction, reason);
    client.Drop(reason);
}

void CHistoryRequestParser::HandleRecord(CHistoryClientState& client, const CRecordView& record,
                                         IHistoryClientSink& sink) const
{
    if (record.GetSize() < kHeaderSize) {
        Plain(kParseFunction, "Record of " + std::to_string(record.GetSize()) + " bytes rejected: shorter than its header");
        return;
    }
    if (static_cast<std::int32_t>(record.GetU32(kDataRequestOffset)) != kDataRequestMark) {
        return;
    }
    const std::uint32_t type = record.GetU32(kTypeOffset);
    const std::size_t minimum = MinimumLength(type);
    if (record.GetSize() < minimum) {
        Plain(kParseFunction, "Request type " + std::to_string(type) + " of " + std::to_string(record.GetSize()) +
                                  " bytes rejected: its fields need " + std::to_string(minimum));
        return;
    }
    Detailed(kParseFunction, "Security request");
    Log("Request type " + std::to_string(type));
    try {
        HandleRequest(client, record, sink);
    } catch (const CArchiveException&) {
        Plain(kParseFunction, "Request type " + std::to_string(type) + " rejected: a field lies beyond the record");
    }
}

void CHistoryRequestParser::HandleRequest(CHistoryClientState& client, const CRecordView& record,
                                          IHistoryClientSink& sink) const
{
    const std::uint32_t type = record.GetU32(kTypeOffset);
    switch (type) {
    case kTickType:
        HandleTicks(client, record, sink);
        break;
    case kBarType:
    case kBarCompactType:
        HandleBars(client, record, type, sink);
        break;
    default:
        HandleDaily(client, record, DailyTypeOf(type), sink);
        break;
    }
}

void CHistoryRequestParser::HandleDaily(CHistoryClientState& client, const CRecordView& record, std::uint32_t type,
                                        IHistoryClientSink& sink) const
{
    const std::uint8_t* data = record.GetData();
    CRuvDailyRequest request;
    COleDateTime start;
    COleDateTime end;
    std::string symbol;
    if (type == kDailyOleType) {
        request.m_secondWord = record.GetU32(52);
        symbol = CHistorySymbol::Read(data + 56, kSymbolFieldSize);
        if (CHistorySymbol::NeedsCorrection(data + 56)) {
            Plain(kCorrectFunction, "Symbol was adjustes to " + symbol);
        }
        request.m_period = record.GetU32(156);
        end = CHistoryDates::FromOleBytes(data + 160);
        start = CHistoryDates::FromOleBytes(data + 172);
    } else {
        request.m_secondWord = record.GetU32(36);
        symbol = CHistorySymbol::FieldText(data + 40, kCompactSymbolFieldSize);
        request.m_period = record.GetU32(72);
        const COleDateTime first = CHistoryDates::FromYyyymmdd(record.GetU32(76));
        const COleDateTime second = CHistoryDates::FromYyyymmdd(record.GetU32(80));
        start = type == kDailyType22 ? first : second;
        end = type == kDailyType22 ? second : first;
    }
    if (!start.IsValid() || !end.IsValid()) {
        Plain(kParseFunction, "Daily data request for " + symbol + " skipped: a date is not valid");
        return;
    }
    if (client.GetKind().endTimeShift) {
        end = CHistoryDates::AtEndOfSession(end);
    }
    if (IsTracing()) {
        Plain(kParseFunction, "Daily data request (period " + std::to_string(request.m_period) + ") for " + symbol +
                                  ", from " + DayText(start) + " to " + DayText(end));
    }
    if (symbol == kTsDaysSymbol) {
        return;
    }
    request.m_metaStock = HistoryClientKind::IsMetaStock(client.GetName()) ? 1 : 0;
    request.m_clientSocket = client.GetConnectionId();
    request.m_requestType = type;
    request.m_requestWord = record.GetU32(kRequestWordOffset);
    request.m_start = start;
    request.m_end = end;
    request.m_symbol = symbol;
    request.m_clientName = client.GetName();
    Post(client, request, sink);
}

void CHistoryRequestParser::HandleBars(CHistoryClientState& client, const CRecordView& record, std::uint32_t type,
                                       IHistoryClientSink& sink) const
{
    COleDateTime start;
    COleDateTime end;
    if (!ConvertTimes(record, start, end)) {
        return;
    }
    const std::uint8_t* field = record.GetData() + (type == kBarType ? 312 : 64);
    TraceIntradayRequest("bars", field, start, end);
    if (client.GetKind().startTimeShift) {
        ShiftStart(start);
    }
    if (client.GetKind().endTimeShift) {
        ShiftEnd(end);
    }
    const std::string symbol = CHistorySymbol::Read(field, kSymbolFieldSize);
    if (CHistorySymbol::NeedsCorrection(field)) {
        Plain(kCorrectFunction, "Symbol was adjustes to " + symbol);
    }
    Plain(kParseFunction, "Intraday bar request for: " + symbol);
    if (symbol == kTsDaysSymbol) {
        return;
    }
    const std::string& name = client.GetName();
    CRuvTickRequest request;
    request.m_metaStock = HistoryClientKind::IsMetaStock(name) ? 1 : 0;
    request.m_trendMark = HistoryClientKind::IsTrendClient(name) ? 1 : 0;
    request.m_clientSocket = client.GetConnectionId();
    request.m_firstWord = record.GetU32(type == kBarType ? 308 : 48);
    request.m_requestWord = record.GetU32(kRequestWordOffset);
    request.m_start = start;
    request.m_end = end;
    request.m_symbol = symbol;
    request.m_clientName = name;
    request.m_barWord = record.GetU32(type == kBarType ? 48 : 128);
    Post(client, request, sink);
}

void CHistoryRequestParser::HandleTicks(CHistoryClientState& client, const CRecordView& record,
                                        IHistoryClientSink& sink) const
{
    COleDateTime start;
    COleDateTime end;
    if (!ConvertTimes(record, start, end)) {
        return;
    }
    TraceIntradayRequest("ticks", record.GetData() + kTickSymbolOffset, start, end);
    const HistoryClientKind& kind = client.GetKind();
    if (kind.startTimeShift) {
        ShiftStart(start);
    }
    if (kind.endTimeShift || kind.tickEndTimeShift) {
        ShiftEnd(end);
    }
    if (kind.fiveDayFrame) {
        const COleDateTimeSpan fiveDays(5, 0, 0, 0);
        if (end - start > fiveDays) {
            start = end - fiveDays;
        }
        if (IsTracing()) {
            Plain(kParseFunction, "Start time adjusted to make frame less than 5 days" + LocalText(start));
        }
    }
    // A record whose symbol field starts with a control byte is laid out four bytes further
    // on: it is moved back in a copy, and the rest of the read is parsed as it came.
    std::vector<std::uint8_t> copy(record.GetData(), record.GetData() + record.GetSize());
    std::string symbol;
    if (CHistorySymbol::NeedsCorrection(copy.data() + kTickSymbolOffset)) {
        symbol = CHistorySymbol::CorrectSymbol(copy.data() + kTickSymbolOffset, kSymbolFieldSize);
        Plain(kCorrectFunction, "Symbol was adjustes to " + symbol);
        const std::size_t moved = std::min(kTickFixUpSize, copy.size() - kTickSymbolOffset);
        std::memmove(copy.data() + kTickFirstWordOffset, copy.data() + kTickSymbolOffset, moved);
    } else {
        symbol = CHistorySymbol::FieldText(copy.data() + kTickSymbolOffset, kSymbolFieldSize);
    }
    Plain(kParseFunction, "Intraday tick request for: " + symbol);
    const CRecordView fixed(copy.data(), copy.size());
    if (symbol == kTsDaysSymbol) {
        SendTsDaysInfo(fixed, sink);
        return;
    }
    const std::string& name = client.GetName();
    CRuvTickRequest request;
    request.m_metaStock = HistoryClientKind::IsMetaStock(name) ? 1 : 0;
    request.m_trendMark = HistoryClientKind::IsTrendClient(name) ? 1 : 0;
    request.m_clientSocket = client.GetConnectionId();
    request.m_firstWord = fixed.GetU32(kTickFirstWordOffset);
    request.m_requestWord = fixed.GetU32(kRequestWordOffset);
    request.m_start = start;
    request.m_end = end;
    request.m_symbol = symbol;
    request.m_clientName = name;
    request.m_barWord = 0;
    if (request.m_metaStock != 0) {
        Plain(kParseFunction, "MetaStock is connected");
    }
    Post(client, request, sink);
}

bool CHistoryRequestParser::ConvertTimes(const CRecordView& record, COleDateTime& start, COleDateTime& end) const
{
    const std::int64_t startSeconds = SignExtended(record.GetU32(40));
    const std::int64_t endSeconds = SignExtended(record.GetU32(44));
    if (!m_toLocal || !m_toLocal(startSeconds, start) || !m_toLocal(endSeconds, end) || !start.IsValid() ||
        !end.IsValid()) {
        Plain(kParseFunction, "Request skipped: its times " + std::to_string(startSeconds) + " and " +
                                  std::to_string(endSeconds) + " do not convert");
        return false;
    }
    return true;
}

void CHistoryRequestParser::ShiftStart(COleDateTime& start) const
{
    if (m_machineZone) {
        CTimeZoneList::ApplyTimeZoneBias(start, *m_machineZone);
        if (IsTracing()) {
            Plain(kParseFunction, "Start time adjusted to " + LocalText(start));
        }
    }
}

void CHistoryRequestParser::ShiftEnd(COleDateTime& end) const
{
    if (m_machineZone) {
        CTimeZoneList::ApplyTimeZoneBias(end, *m_machineZone);
        if (IsTracing()) {
            Plain(kParseFunction, "End time adjusted to " + LocalText(end));
        }
    }
}

void CHistoryRequestParser::TraceIntradayRequest(const char* what, const std::uint8_t* symbolField,
                                                 const COleDateTime& start, const COleDateTime& end) const
{
    if (!IsTracing()) {
        return;
    }
    const std::string symbol = CHistorySymbol::FieldText(symbolField, kSymbolFieldSize);
    Plain(kParseFunction,
          symbol + " requested " + what + " from " + LocalText(start) + " to " + LocalText(end));
    Plain(kParseFunction, "Dump symbol name: " + symbol + " " + CHistorySymbol::Dump(symbolField, kSymbolFieldSize));
}

void CHistoryRequestParser::SendTsDaysInfo(const CRecordView& record, IHistoryClientSink& sink) const
{
    const CHistoryReplyRecords::Bytes reply =
        CHistoryReplyRecords::BuildTsDaysReply(record.GetData(), record.GetSize());
    sink.SendToThisClient(reply.data(), reply.size());
}

void CHistoryRequestParser::Post(CHistoryClientState& client, const CRuvDailyRequest& request,
                                 IHistoryClientSink& sink) const
{
    const auto raw = request.GetRawForm();
    sink.PostToMainWindow(CRuvDailyRequest::kCopyDataCode, raw.data(), raw.size());
    if (!client.AddPendingDaily(request)) {
        Plain(kParseFunction, "Too many daily requests waiting for data; the oldest was dropped");
    }
}

void CHistoryRequestParser::Post(CHistoryClientState& client, const CRuvTickRequest& request,
                                 IHistoryClientSink& sink) const
{
    const auto raw = request.GetRawForm();
    sink.PostToMainWindow(CRuvTickRequest::kCopyDataCode, raw.data(), raw.size());
    if (!client.AddPendingTick(request)) {
        Plain(kParseFunction, "Too many tick requests waiting for data; the oldest was dropped");
    }
}

std::string CHistoryRequestParser::LocalText(const COleDateTime& date) const
{
    return date.Format(GetDateTimeFormat(true).c_str());
}

bool CHistoryRequestParser::IsTracing() const
{
    return m_switches.plain && m_trace != nullptr;
}

void CHistoryRequestParser::Plain(const char* functionName, const std::string& text) const
{
    if (IsTracing()) {
        m_trace->Trace(kThreadClass, functionName, text);
    }
}

void CHistoryRequestParser::Detailed(const char* functionName, const std::string& text) const
{
    if (m_switches.detailed && m_trace != nullptr) {
        m_trace->Trace(kThreadClass, functionName, text);
    }
}

void CHistoryRequestParser::Log(const std::string& text) const
{
    if (IsTracing()) {
        m_trace->Log(text);
    }
}

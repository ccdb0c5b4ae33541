#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryReplies.h"

#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryBlockPacker.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryDates.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryReplyRecords.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryTrace.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordPatch.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"
#include "server/feed/helpers/DateFormats.h"

#include <algorithm>

using namespace ruv_history;
using Bytes = CHistoryReplyRecords::Bytes;

namespace {

constexpr char kRepliesTraceClass[] = "CServerSocketThread";
constexpr char kDailyFunction[] = "ProcessCmpHistServerData";
constexpr char kDailyNoDataFunction[] = "SendHistServerNoData";
constexpr char kTickFunction[] = "ProcessCmpTickServerDataSv";
constexpr char kTickNoDataFunction[] = "SendTickServerNoData";
constexpr char kNoSocket[] = "Unable to get data socket";

CHistoryBlockPacker& DefaultPacker()
{
    static CHistoryBlockPacker packer;
    return packer;
}

// The bars held from earlier parts (P) and those of the last part (R) in sending order. The
// answer runs backwards when its last bar is earlier than its first: judged on R's last bar
// against P's first when both exist, else within the one that exists. Backwards: R reversed,
// then P reversed; otherwise P, then R.
template <class T, class Earlier>
std::vector<T> OrderParts(const std::vector<T>& held, const std::vector<T>& fresh, Earlier earlier)
{
    bool backwards = false;
    if (!held.empty() && !fresh.empty()) {
        backwards = earlier(fresh.back(), held.front());
    } else if (!fresh.empty()) {
        backwards = earlier(fresh.back(), fresh.front());
    } else if (!held.empty()) {
        backwards = earlier(held.back(), held.front());
    }
    std::vector<T> ordered;
    ordered.reserve(held.size() + fresh.size());
    if (backwards) {
        ordered.insert(ordered.end(), fresh.rbegin(), fresh.rend());
        ordered.insert(ordered.end(), held.rbegin(), held.rend());
    } else {
        ordered.insert(ordered.end(), held.begin(), held.end());
        ordered.insert(ordered.end(), fresh.begin(), fresh.end());
    }
    return ordered;
}

// The raw form that carried the request to the main window leaves out its symbol and client
// name (it held them by address), so the answer's copy of the request has them blank: the
// pending request the history thread kept still has both.
template <class Request>
Request WithNamesOf(Request answered, const Request& pending)
{
    answered.m_symbol = pending.m_symbol;
    answered.m_clientName = pending.m_clientName;
    return answered;
}

void Append(Bytes& to, const Bytes& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

}  // namespace

CHistoryReplies::CHistoryReplies(HistoryTraceSwitches switches, IHistoryTrace* trace, CHistoryBlockPacker* packer)
    : m_switches(switches), m_trace(trace), m_packer(packer != nullptr ? packer : &DefaultPacker())
{
}

void CHistoryReplies::ProcessCmpHistServerData(const CHistServerData& data, CHistoryClientState* client,
                                               IHistoryClientSink* sink) const
{
    const CRuvDailyRequest& request = data.m_request;
    pendingDailyRequest* pending =
        client != nullptr ? client->FindPendingDaily(request.m_requestWord, request.m_requestType) : nullptr;
    if (pending == nullptr || sink == nullptr) {
        SendHistServerNoData(data, client, sink);
        return;
    }
    if (data.m_lastPart == 0) {
        pending->m_bars.insert(pending->m_bars.end(), data.m_bars.begin(), data.m_bars.end());
        return;
    }
    SendDailyReply(data, *pending, *client, *sink);
}

void CHistoryReplies::SendDailyReply(const CHistServerData& data, pendingDailyRequest& pending,
                                     CHistoryClientState& client, IHistoryClientSink& sink) const
{
    const CRuvDailyRequest request = WithNamesOf(data.m_request, pending.m_request);
    const std::vector<dbcDailyHistory> bars =
        OrderParts(pending.m_bars, data.m_bars, [](const dbcDailyHistory& a, const dbcDailyHistory& b) {
            return COleDateTime(a.date) < COleDateTime(b.date);
        });
    const Bytes prepared = CHistoryReplyRecords::BuildDailyPrepared(request, bars);
    if (request.m_requestType == kDailyType22 && IsTracing()) {
        const std::uint32_t first = bars.empty() ? 0 : CHistoryDates::ToYyyymmdd(COleDateTime(bars.front().date));
        const std::uint32_t last = bars.empty() ? 0 : CHistoryDates::ToYyyymmdd(COleDateTime(bars.back().date));
        Plain(kDailyFunction, "Prepared for conversion Daily16 data " + request.m_symbol + " from " +
                                  std::to_string(first) + " to " + std::to_string(last));
    }
    const std::size_t unpacked = prepared.size() - kHeaderSize;
    const Bytes packed = m_packer->PackBlock(prepared.data() + kHeaderSize, unpacked, true);

    Bytes reply(kDailyReplyHeadSize, 0);
    std::copy(prepared.begin(), prepared.begin() + kHeaderSize, reply.begin());
    CRecordPatch patch(reply.data(), reply.size());
    patch.PutU32(kLengthOffset, static_cast<std::uint32_t>(kDailyReplyHeadSize + packed.size()));
    if (request.m_requestType == kDailyOleType) {
        patch.PutU32(kTypeOffset, 6);
    }
    patch.PutU32(kHeaderSize, static_cast<std::uint32_t>(unpacked));
    const Bytes end = CHistoryReplyRecords::BuildEndRecord(reply);
    Append(reply, packed);
    Append(reply, end);
    Send(sink, reply, kDailyFunction, false);
    client.RemovePending(&pending);
}

void CHistoryReplies::SendHistServerNoData(const CHistServerData& data, CHistoryClientState* client,
                                           IHistoryClientSink* sink) const
{
    pendingDailyRequest* pending =
        client != nullptr ? client->FindPendingDaily(data.m_request.m_requestWord, data.m_request.m_requestType)
                          : nullptr;
    const Bytes record = CHistoryReplyRecords::BuildDailyNoData(
        pending != nullptr ? WithNamesOf(data.m_request, pending->m_request) : data.m_request);
    if (record.empty()) {
        return;  // type 18: no answer, and the request stays listed
    }
    if (client == nullptr || sink == nullptr) {
        Plain(kDailyNoDataFunction, kNoSocket);
        return;
    }
    if (Send(*sink, record, kDailyNoDataFunction, false)) {
        Send(*sink, CHistoryReplyRecords::BuildEndRecord(record), kDailyNoDataFunction, false);
    }
    if (pending != nullptr) {
        client->RemovePending(pending);
    }
}

void CHistoryReplies::ProcessCmpTickServerDataSv(const CTickServerData& data, CHistoryClientState* client,
                                                 IHistoryClientSink* sink) const
{
    const CRuvTickRequest& request = data.m_request;
    pendingTickRequest* pending =
        client != nullptr ? client->FindPendingTick(request.m_requestWord, request.m_firstWord) : nullptr;
    if (pending == nullptr || sink == nullptr) {
        SendTickServerNoData(data, client, sink);
        return;
    }
    if (IsTracing()) {
        Plain(kTickFunction, "Intraday data: Request ID1: " + std::to_string(request.m_requestWord) +
                                 " Request ID2: " + std::to_string(request.m_firstWord));
    }
    if (request.m_barWord != 0) {
        ProcessBars(data, *pending, *client, *sink);
    } else {
        ProcessTicks(data, *pending, *client, *sink);
    }
}

void CHistoryReplies::ProcessBars(const CTickServerData& data, pendingTickRequest& pending,
                                  CHistoryClientState& client, IHistoryClientSink& sink) const
{
    const CRuvTickRequest request = WithNamesOf(data.m_request, pending.m_request);
    Plain(kTickFunction, "RUV: Intraday bar history " + request.m_symbol);
    std::vector<dbcBarHistory> fresh;
    fresh.reserve(data.m_bars.size());
    for (std::size_t i = 0; i < data.m_bars.size(); ++i) {
        if (data.m_bars[i].time < 0) {
            Plain(kTickFunction, "Removed bar with wrong time at index " + std::to_string(i));
        } else {
            fresh.push_back(data.m_bars[i]);
        }
    }
    if (data.m_lastPart == 0) {
        pending.m_bars.insert(pending.m_bars.end(), fresh.begin(), fresh.end());
        return;
    }
    const std::vector<dbcBarHistory> bars = OrderParts(
        pending.m_bars, fresh, [](const dbcBarHistory& a, const dbcBarHistory& b) { return a.time < b.time; });
    const bool fromEnd = client.GetKind().neuroshell;
    if (fromEnd) {
        Plain(kTickFunction, "Change reverse sorting order of " + std::to_string(bars.size()) + " bars");
    }
    // An answer left without bars still gets its one, empty, end block.
    const std::size_t blocks = std::max<std::size_t>(1, (bars.size() + kMaxBarsPerBlock - 1) / kMaxBarsPerBlock);
    for (std::size_t k = 0; k < blocks; ++k) {
        const std::size_t blockEnd = fromEnd ? bars.size() - k * kMaxBarsPerBlock
                                             : std::min(bars.size(), (k + 1) * kMaxBarsPerBlock);
        const std::size_t first = fromEnd ? (blockEnd > kMaxBarsPerBlock ? blockEnd - kMaxBarsPerBlock : 0)
                                          : k * kMaxBarsPerBlock;
        const std::size_t count = blockEnd - first;
        const bool last = k + 1 == blocks;
        if (IsTracing() && count > 0) {
            Plain(kTickFunction, "Compressing " + std::to_string(count) + " bars starting from # " +
                                     std::to_string(first) + " (time_t " + std::to_string(bars[first].time) + ")");
        }
        const Bytes records = CHistoryReplyRecords::BuildBarRecords(bars, first, count);
        const Bytes packed = m_packer->PackBlock(records.data(), records.size(), false);
        Bytes block = CHistoryReplyRecords::BuildBarBlockHeader(request, static_cast<std::uint32_t>(count),
                                                                last ? data.m_lastPart : 0, packed.size());
        Append(block, packed);
        if (!Send(sink, block, kTickFunction, false)) {
            break;
        }
    }
    client.RemovePending(&pending);
}

void CHistoryReplies::ProcessTicks(const CTickServerData& data, pendingTickRequest& pending,
                                   CHistoryClientState& client, IHistoryClientSink& sink) const
{
    const CRuvTickRequest request = WithNamesOf(data.m_request, pending.m_request);
    const bool lastPart = data.m_lastPart != 0;
    if (!lastPart && pending.m_ticks.size() + data.m_ticks.size() < kTicksHeldBelow) {
        pending.m_ticks.insert(pending.m_ticks.end(), data.m_ticks.begin(), data.m_ticks.end());
        return;
    }
    std::vector<dbcTickHistory> ticks;
    ticks.swap(pending.m_ticks);
    ticks.insert(ticks.end(), data.m_ticks.begin(), data.m_ticks.end());
    if (client.GetKind().WantsTicksReversed()) {
        Plain(kTickFunction, "Change ticks reverse sorting order of " + std::to_string(ticks.size()) + " bars");
        std::reverse(ticks.begin(), ticks.end());
    }
    if (IsTracing() && !ticks.empty()) {
        Plain(kTickFunction, "RUV: Intraday tick history start " + TickTimeText(ticks.front().word0));
        Plain(kTickFunction, "RUV: Intraday tick history end " + TickTimeText(ticks.back().word0));
    }
    // A last part that leaves no ticks to send still gets its one, empty, end block.
    std::size_t first = 0;
    do {
        const std::size_t count = std::min(kMaxTicksPerBlock, ticks.size() - first);
        const bool last = first + count == ticks.size();
        const Bytes records = CHistoryReplyRecords::BuildTickRecords(ticks, first, count);
        const Bytes packed = m_packer->PackBlock(records.data(), records.size(), false);
        Bytes block = CHistoryReplyRecords::BuildTickBlockHeader(request, static_cast<std::uint32_t>(count),
                                                                 last ? data.m_lastPart : 0, packed.size());
        Append(block, packed);
        if (!Send(sink, block, kTickFunction, true)) {
            break;
        }
        if (IsTracing() && count > 0) {
            Plain(kTickFunction, "Sent " + std::to_string(count) + " ticks from " +
                                     TickTimeText(ticks[first].word0) + " to " +
                                     TickTimeText(ticks[first + count - 1].word0) + " " + (last ? "END" : " ") +
                                     " (" + std::to_string(block.size()) + " bytes)");
        }
        first += count;
    } while (first < ticks.size());
    Plain(kTickFunction, "Sent " + std::to_string(ticks.size()) + " ticks.");
    if (lastPart) {
        client.RemovePending(&pending);
    }
}

void CHistoryReplies::SendTickServerNoData(const CTickServerData& data, CHistoryClientState* client,
                                           IHistoryClientSink* sink) const
{
    pendingTickRequest* pending =
        client != nullptr ? client->FindPendingTick(data.m_request.m_requestWord, data.m_request.m_firstWord)
                          : nullptr;
    const CRuvTickRequest request =
        pending != nullptr ? WithNamesOf(data.m_request, pending->m_request) : data.m_request;
    Detailed(kTickNoDataFunction, "RUV: Send No Data");
    Detailed(kTickNoDataFunction, "RUV: No Data for: " + request.m_symbol);
    if (client == nullptr || sink == nullptr) {
        Plain(kTickNoDataFunction, kNoSocket);
        return;
    }
    Send(*sink, CHistoryReplyRecords::BuildTickNoData(request), kTickNoDataFunction, false);
    if (pending != nullptr) {
        client->RemovePending(pending);
    }
}

bool CHistoryReplies::Send(IHistoryClientSink& sink, const Bytes& bytes, const char* functionName,
                           bool traceFailure) const
{
    const int error = sink.SendToThisClient(bytes.data(), bytes.size());
    if (error != 0 && traceFailure) {
        Plain(functionName, "Unable to send data. Error code: " + std::to_string(error));
    }
    return error == 0;
}

std::string CHistoryReplies::TickTimeText(std::uint32_t seconds) const
{
    return COleDateTime::FromUnixSeconds(static_cast<std::int32_t>(seconds)).Format(GetDateTimeFormat(true).c_str());
}

bool CHistoryReplies::IsTracing() const
{
    return m_switches.plain && m_trace != nullptr;
}

void CHistoryReplies::Plain(const char* functionName, const std::string& text) const
{
    if (IsTracing()) {
        m_trace->Trace(kRepliesTraceClass, functionName, text);
    }
}

void CHistoryReplies::Detailed(const char* functionName, const std::string& text) const
{
    if (m_switches.detailed && m_trace != nullptr) {
        m_trace->Trace(kRepliesTraceClass, functionName, text);
    }
}

#include "server/app/engine/HistoryAnswers.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/app/engine/ServerChannels.h"
#include "server/app/engine/ServerPoster.h"


namespace {

// Posts to a history thread are retried this often until accepted.
constexpr unsigned kAnnounceRetryMs = 2;

void ReadRawDate(CArchive& ar, COleDateTime& date)
{
    std::int32_t status = 0;
    ar >> date.m_dt >> status;
    date.SetStatus(status == COleDateTime::valid ? COleDateTime::valid : COleDateTime::invalid);
}

}  // namespace

std::optional<CRuvTickRequest> CHistoryAnswers::ReadTickRequest(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size != CRuvTickRequest::kRawSize) {
        return std::nullopt;
    }
    // The string references of the raw form are addresses of the sender: never read.
    CArchive ar(data, size);
    CRuvTickRequest request;
    std::uint32_t reference = 0;
    std::int32_t spanStatus = 0;
    ar >> reference >> request.m_spare4 >> request.m_spare8 >> request.m_word12;
    double span = 0.0;
    ar >> span >> spanStatus;
    request.m_timeSpan = COleDateTimeSpan(span);
    request.m_timeSpanStatus = static_cast<std::uint32_t>(spanStatus);
    ar >> request.m_metaStock >> request.m_trendMark >> request.m_spare36 >> request.m_spare40 >>
        request.m_clientSocket >> request.m_firstWord >> request.m_requestWord;
    ReadRawDate(ar, request.m_start);
    ReadRawDate(ar, request.m_end);
    ar >> reference >> reference >> request.m_word88 >> request.m_barWord;
    return request;
}

std::optional<CRuvDailyRequest> CHistoryAnswers::ReadDailyRequest(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size != CRuvDailyRequest::kRawSize) {
        return std::nullopt;
    }
    CArchive ar(data, size);
    CRuvDailyRequest request;
    std::uint32_t reference = 0;
    ar >> reference >> request.m_spare4 >> request.m_metaStock >> request.m_spare12 >> request.m_spare16 >>
        request.m_clientSocket >> request.m_requestType >> request.m_requestWord >> request.m_secondWord;
    ReadRawDate(ar, request.m_start);
    ReadRawDate(ar, request.m_end);
    ar >> reference >> reference >> request.m_word68 >> request.m_period;
    return request;
}

bool CHistoryAnswers::OnRequest(std::uint32_t code, const std::uint8_t* data, std::size_t size)
{
    if (code == CRuvTickRequest::kCopyDataCode) {
        const std::optional<CRuvTickRequest> request = ReadTickRequest(data, size);
        if (!request) {
            return false;
        }
        CTickServerData answer;
        answer.m_request = *request;
        answer.m_noData = 1;
        answer.m_lastPart = 1;
        return Queue(EServerThread::tick, std::move(answer));
    }
    if (code == CRuvDailyRequest::kCopyDataCode) {
        const std::optional<CRuvDailyRequest> request = ReadDailyRequest(data, size);
        if (!request) {
            return false;
        }
        CHistServerData answer;
        answer.m_request = *request;
        answer.m_noData = 1;
        answer.m_lastPart = 1;
        return Queue(EServerThread::daily, std::move(answer));
    }
    return false;
}

bool CHistoryAnswers::Queue(EServerThread thread, CTickServerData answer)
{
    return Push({thread, std::move(answer)});
}

bool CHistoryAnswers::Queue(EServerThread thread, CHistServerData answer)
{
    return Push({thread, std::move(answer)});
}

bool CHistoryAnswers::Push(SAnswer answer)
{
    if (m_queue.size() >= kMaxQueued) {
        return false;
    }
    m_queue.push_back(std::move(answer));
    return true;
}

CHistoryAnswers::SChannelState& CHistoryAnswers::StateOf(SChannelState (&states)[3], EServerThread thread)
{
    return states[static_cast<int>(thread)];
}

bool CHistoryAnswers::MayWrite(SChannelState& state, EKind kind, EServerThread thread)
{
    if (state.holdsUnread && m_channels.IsHistoryChannelEmpty(thread)) {
        state.holdsUnread = false;
    }
    return !state.holdsUnread || state.kind == kind;
}

bool CHistoryAnswers::Write(const SAnswer& answer)
{
    if (const auto* tick = std::get_if<CTickServerData>(&answer.data)) {
        return m_channels.WriteAnswer(answer.thread, *tick);
    }
    return m_channels.WriteAnswer(answer.thread, std::get<CHistServerData>(answer.data));
}

void CHistoryAnswers::Pump()
{
    // A thread whose next answer must wait keeps the later ones waiting too, so each client's
    // answers keep their order.
    bool blocked[3] = {false, false, false};
    bool written[3] = {false, false, false};
    EKind writtenKind[3] = {EKind::tick, EKind::tick, EKind::tick};
    std::deque<SAnswer> waiting;
    while (!m_queue.empty()) {
        SAnswer answer = std::move(m_queue.front());
        m_queue.pop_front();
        const int t = static_cast<int>(answer.thread);
        SChannelState& state = StateOf(m_states, answer.thread);
        if (blocked[t] || !MayWrite(state, answer.Kind(), answer.thread) || !Write(answer)) {
            blocked[t] = true;
            waiting.push_back(std::move(answer));
            continue;
        }
        state.holdsUnread = true;
        state.kind = answer.Kind();
        written[t] = true;
        writtenKind[t] = answer.Kind();
    }
    m_queue = std::move(waiting);
    for (int t = 0; t < 3; ++t) {
        if (!written[t]) {
            continue;
        }
        const std::uint32_t announcement = writtenKind[t] == EKind::tick
                                               ? static_cast<std::uint32_t>(server_messages::kTickResults)
                                               : static_cast<std::uint32_t>(server_messages::kDailyResults);
        m_poster.Post(static_cast<EServerThread>(t), announcement, 0, kAnnounceRetryMs);
    }
}

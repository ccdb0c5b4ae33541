#include "server/app/engine/HistoryAnswers.h"

#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/app/engine/ServerChannels.h"
#include "server/app/engine/ServerPoster.h"


namespace {

// Posts to a history thread are retried this often until accepted.
constexpr unsigned kAnnounceRetryMs = 2;

}  // namespace

std::optional<CRuvTickRequest> CHistoryAnswers::ReadTickRequest(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size != CRuvTickRequest::kRawSize) {
        return std::nullopt;
    }
    return CRuvTickRequest::FromRawForm(data);
}

std::optional<CRuvDailyRequest> CHistoryAnswers::ReadDailyRequest(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size != CRuvDailyRequest::kRawSize) {
        return std::nullopt;
    }
    return CRuvDailyRequest::FromRawForm(data);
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

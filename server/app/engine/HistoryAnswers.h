#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"
#include "server/app/engine/ServerThreads.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <variant>

class CServerPoster;
class IServerChannels;

// The main window's answers to the history threads' requests (WM_COPYDATA 146 tick, 147
// daily). The system has no history source, so every request is answered as having no data,
// and the asking client gets its no-data reply instead of waiting for ever. Tick answers go to
// the tick thread, daily answers to the daily thread.
//
// A history thread reads its one channel with the reader that the announcement names (2323
// tick, 2324 daily), so the channel must never hold both kinds at once: an answer of the other
// kind waits until the thread has drained what was written before.
class CHistoryAnswers {
public:
    // Requests waiting beyond this are dropped: a flood of requests cannot grow the queue.
    static constexpr std::size_t kMaxQueued = 1000;

    enum class EKind { tick, daily };

    CHistoryAnswers(IServerChannels& channels, CServerPoster& poster) : m_channels(channels), m_poster(poster) {}

    // The raw forms as the history threads send them; nothing for a block of another size.
    static std::optional<CRuvTickRequest> ReadTickRequest(const std::uint8_t* data, std::size_t size);
    static std::optional<CRuvDailyRequest> ReadDailyRequest(const std::uint8_t* data, std::size_t size);

    // Queues the no-data answer of a request; false when the block is not a request or the
    // queue is full.
    bool OnRequest(std::uint32_t code, const std::uint8_t* data, std::size_t size);
    // Queues an answer for a thread; false when the queue is full.
    bool Queue(EServerThread thread, CTickServerData answer);
    bool Queue(EServerThread thread, CHistServerData answer);
    // Writes what may be written now, in order per thread, and announces it.
    void Pump();

    std::size_t GetQueuedCount() const { return m_queue.size(); }

private:
    struct SAnswer {
        EServerThread thread;
        std::variant<CTickServerData, CHistServerData> data;
        EKind Kind() const { return data.index() == 0 ? EKind::tick : EKind::daily; }
    };
    // What a thread's channel may hold right now.
    struct SChannelState {
        bool holdsUnread = false;
        EKind kind = EKind::tick;
    };

    bool Push(SAnswer answer);
    bool MayWrite(SChannelState& state, EKind kind, EServerThread thread);
    bool Write(const SAnswer& answer);
    static SChannelState& StateOf(SChannelState (&states)[3], EServerThread thread);

    IServerChannels& m_channels;
    CServerPoster& m_poster;
    std::deque<SAnswer> m_queue;
    SChannelState m_states[3];
};

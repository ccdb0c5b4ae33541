#pragma once

#include "framework/afx/OleDateTime.h"
#include "framework/tws/Contract.h"
#include "loader/records/SIBBar.h"

#include <cstdint>
#include <deque>

// One download of one data type for one order, from its contract-details request to its
// export. The flags tell where it stands; the engine moves it on.
class SIBRequest {
public:
    SIBRequest() = default;
    virtual ~SIBRequest() = default;
    SIBRequest(const SIBRequest&) = delete;
    SIBRequest& operator=(const SIBRequest&) = delete;

    bool m_detailsNeeded = true;    // cleared when the contract-details request goes out
    bool m_detailsReceived = false;
    bool m_outstanding = false;     // a history chunk is out and not answered yet
    bool m_answered = false;        // the chunk last sent has had its end marker
    bool m_finished = false;
    bool m_failed = false;
    bool m_exported = false;
    bool m_exportFailed = false;

    Contract m_contract;

    // Ascending in time with each time once after every merge. A double-ended queue, because
    // every chunk is older than what is held and goes in at the front. A tick request holds the
    // broker's bars here, each time once, until its export splits them into ticks.
    std::deque<SIBBar> m_bars;
    bool m_ticksMade = false;  // the bars of a tick request are split into ticks

    std::int32_t m_progress = 0;  // percent
    COleDateTime m_startLimit{0.0};  // UTC; the download ends once a chunk would end at or before it
    COleDateTime m_nextEnd{0.0};     // UTC end of the next chunk; 0.0 until the first chunk is planned
    COleDateTime m_chunkStart{0.0};  // UTC start of the chunk that is out
    COleDateTime m_chunkEnd{0.0};    // UTC end of the chunk that is out
    COleDateTime m_endLimit{0.0};    // UTC; no bar of the order's range starts after it
    // Starts of windows as sent (in British time when the end is corrected): of the window last
    // answered (0.0: none yet), and of the window that is out.
    COleDateTime m_sentStart{0.0};
    COleDateTime m_sentStartOut{0.0};
    std::int32_t m_frame = 0;        // chunk length in days (ticks: thousands of seconds)
    std::uint64_t m_lastRequestTick = 0;  // monotonic milliseconds of the last request sent for it
    std::uint32_t m_detailsRetries = 0;
    std::uint32_t m_reRequests = 0;
    std::int64_t m_lastMergedIndex = -1;
    // How far past the asked end the broker has answered (seconds, the most seen): a broker that
    // reads the end in another zone. The request is not complete before its answers reach back
    // to the start, however far they lag behind the ends asked for.
    std::uint32_t m_answeredPastEnd = 0;
    // The oldest bar that came inside the window it was asked for (0: none yet). Only such bars
    // say the download has reached its start: a stray old bar says nothing of the spans between.
    std::uint32_t m_heldFrom = 0;
    // The broker said it holds nothing in the last chunk: the next asks the longest span it takes.
    bool m_stretch = false;
};

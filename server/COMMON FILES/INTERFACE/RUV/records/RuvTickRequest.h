#pragma once

#include "framework/afx/OleDateTime.h"
#include "framework/afx/OleDateTimeSpan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CArchive;

// A charting client's tick or intraday history request, as a history thread parsed it. It
// goes to the main window in its raw form and comes back inside the answer, CTickServerData.
class CRuvTickRequest {
public:
    // The raw form sent with WM_COPYDATA code kCopyDataCode.
    static constexpr std::size_t kRawSize = 96;
    static constexpr std::uint32_t kCopyDataCode = 146;
    // Archive form without its two strings.
    static constexpr std::uint32_t kFixedArchiveSize = 84;

    CRuvTickRequest() = default;
    CRuvTickRequest(const CRuvTickRequest&) = default;
    CRuvTickRequest& operator=(const CRuvTickRequest&) = default;
    virtual ~CRuvTickRequest() = default;

    // False when the archive fails (end of data, no room).
    bool Serialize(CArchive& ar);
    // Exact size of the archive form.
    std::uint32_t GetArchiveSize() const;

    // The raw layout. The object header and the two string references are written as 0:
    // the receiver takes no address from another thread's message.
    std::array<std::uint8_t, kRawSize> GetRawForm() const;
    // The request back from its raw form (kRawSize bytes at raw); the string references are
    // the sender's addresses and are never followed, so both strings come back empty.
    static CRuvTickRequest FromRawForm(const std::uint8_t* raw);

    std::uint32_t m_spare4 = 0;
    std::uint32_t m_spare8 = 0;
    std::uint32_t m_word12 = 0;
    COleDateTimeSpan m_timeSpan;
    std::uint32_t m_timeSpanStatus = COleDateTime::valid;
    // 1 when the client name holds "EQUIS" or "EQDBC".
    std::uint32_t m_metaStock = 0;
    // 1 when the client name holds "ASCTrend" or "Signal".
    std::uint32_t m_trendMark = 0;
    std::uint32_t m_spare36 = 0;
    std::uint32_t m_spare40 = 0;
    // The reply goes to this client: its connection id, which the history threads never
    // reuse within a run (a socket handle is reused as soon as its client has gone).
    std::uint32_t m_clientSocket = 0;
    // The request's second identifier ("Request ID2").
    std::uint32_t m_firstWord = 0;
    // The request's identifier ("Request ID1").
    std::uint32_t m_requestWord = 0;
    COleDateTime m_start;
    COleDateTime m_end;
    std::string m_symbol;
    std::string m_clientName;
    std::uint32_t m_word88 = 0;
    // 0 asks for ticks, any other value for intraday bars.
    std::uint32_t m_barWord = 0;
};

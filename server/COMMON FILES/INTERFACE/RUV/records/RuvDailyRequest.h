#pragma once

#include "framework/afx/OleDateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CArchive;

// A charting client's daily history request, as a history thread parsed it. It goes to the
// main window in its raw form and comes back inside the answer, CHistServerData.
class CRuvDailyRequest {
public:
    // The raw form sent with WM_COPYDATA code kCopyDataCode.
    static constexpr std::size_t kRawSize = 76;
    static constexpr std::uint32_t kCopyDataCode = 147;
    // Archive form without its two strings.
    static constexpr std::uint32_t kFixedArchiveSize = 64;

    CRuvDailyRequest() = default;
    CRuvDailyRequest(const CRuvDailyRequest&) = default;
    CRuvDailyRequest& operator=(const CRuvDailyRequest&) = default;
    virtual ~CRuvDailyRequest() = default;

    // False when the archive fails (end of data, no room).
    bool Serialize(CArchive& ar);
    // Exact size of the archive form.
    std::uint32_t GetArchiveSize() const;

    // The raw layout. The object header and the two string references are written as 0:
    // the receiver takes no address from another thread's message.
    std::array<std::uint8_t, kRawSize> GetRawForm() const;
    // The request back from its raw form (kRawSize bytes at raw); the string references are
    // the sender's addresses and are never followed, so both strings come back empty.
    static CRuvDailyRequest FromRawForm(const std::uint8_t* raw);

    std::uint32_t m_spare4 = 0;
    // 1 when the client name holds "EQUIS" or "EQDBC".
    std::uint32_t m_metaStock = 0;
    std::uint32_t m_spare12 = 0;
    std::uint32_t m_spare16 = 0;
    // The reply goes to this client: its connection id, which the history threads never
    // reuse within a run (a socket handle is reused as soon as its client has gone).
    std::uint32_t m_clientSocket = 0;
    std::uint32_t m_requestType = 0;
    std::uint32_t m_requestWord = 0;
    std::uint32_t m_secondWord = 0;
    COleDateTime m_start;
    COleDateTime m_end;
    std::string m_symbol;
    std::string m_clientName;
    std::uint32_t m_word68 = 0;
    std::uint32_t m_period = 0;
};

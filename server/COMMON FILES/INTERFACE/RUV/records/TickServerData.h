#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/DbcBarHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/DbcTickHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvTickRequest.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CArchive;

// One part of the answer to a tick or intraday history request, handed to the tick history
// thread.
class CTickServerData {
public:
    // The size by which a single-buffer channel judges whether one more record fits.
    static constexpr std::size_t kChannelObjectSize = 148;

    CTickServerData() = default;
    CTickServerData(const CTickServerData& other) { *this = other; }
    CTickServerData& operator=(const CTickServerData& other) = default;
    virtual ~CTickServerData() = default;

    // Archive form: the request's form, the tick count and ticks, the bar count and bars, the
    // last-part word and the no-data word. Reading replaces ticks and bars. False when the
    // archive fails or the request does not load whole; the record may then be partly filled.
    bool Serialize(CArchive& ar);
    // Exact size of the archive form.
    std::uint32_t GetArchiveSize() const;

    // 1: there are no data for the request.
    std::uint32_t m_noData = 0;
    CRuvTickRequest m_request;
    std::vector<dbcTickHistory> m_ticks;
    std::vector<dbcBarHistory> m_bars;
    // 0: more parts follow; non-zero: the last part.
    std::uint32_t m_lastPart = 0;
};

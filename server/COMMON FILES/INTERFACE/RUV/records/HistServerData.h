#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/DbcDailyHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvDailyRequest.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CArchive;

// One part of the answer to a daily history request, handed to the daily history thread.
class CHistServerData {
public:
    // The size by which a single-buffer channel judges whether one more record fits.
    static constexpr std::size_t kChannelObjectSize = 108;

    CHistServerData() = default;
    CHistServerData(const CHistServerData& other) { *this = other; }
    CHistServerData& operator=(const CHistServerData& other) = default;
    virtual ~CHistServerData() = default;

    // Archive form: the request's form, the bar count, the bars, the last-part word and the
    // no-data word. Reading replaces the bars. False when the archive fails or the request
    // does not load whole; the record may then be partly filled.
    bool Serialize(CArchive& ar);
    // Exact size of the archive form.
    std::uint32_t GetArchiveSize() const;

    // 1: there are no data for the request.
    std::uint32_t m_noData = 0;
    CRuvDailyRequest m_request;
    std::vector<dbcDailyHistory> m_bars;
    // 0: more parts follow; non-zero: the last part.
    std::uint32_t m_lastPart = 0;
};

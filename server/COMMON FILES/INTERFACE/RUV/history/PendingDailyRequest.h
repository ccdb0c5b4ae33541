#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/DbcDailyHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvDailyRequest.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CArchive;

// A daily request handed to the main window and not yet answered, with the bars of the parts
// of its answer received so far.
class pendingDailyRequest {
public:
    // The raw form: the request's raw form, the flag, and the header of the bar array (see
    // RawArrayHeader.h); the bars are not in it.
    static constexpr std::size_t kRawSize = 100;

    pendingDailyRequest() = default;
    explicit pendingDailyRequest(const CRuvDailyRequest& request) : m_request(request) {}
    pendingDailyRequest(const pendingDailyRequest&) = default;
    pendingDailyRequest& operator=(const pendingDailyRequest&) = default;
    virtual ~pendingDailyRequest() = default;

    void WriteRaw(CArchive& ar) const;
    // Reads the request and the flag; the bars come back empty.
    void ReadRaw(CArchive& ar);

    CRuvDailyRequest m_request;
    // 0 while listed.
    std::uint32_t m_noData = 0;
    std::vector<dbcDailyHistory> m_bars;
};

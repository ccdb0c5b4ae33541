#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/DbcDailyHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvDailyRequest.h"

#include <cstdint>
#include <vector>

// A daily request handed to the main window and not yet answered, with the bars of the parts
// of its answer received so far.
class pendingDailyRequest {
public:
    pendingDailyRequest() = default;
    explicit pendingDailyRequest(const CRuvDailyRequest& request) : m_request(request) {}
    pendingDailyRequest(const pendingDailyRequest&) = default;
    pendingDailyRequest& operator=(const pendingDailyRequest&) = default;
    virtual ~pendingDailyRequest() = default;

    CRuvDailyRequest m_request;
    // 0 while listed.
    std::uint32_t m_noData = 0;
    std::vector<dbcDailyHistory> m_bars;
};

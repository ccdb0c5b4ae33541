#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/DbcBarHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/DbcTickHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvTickRequest.h"

#include <vector>

// A tick or intraday request handed to the main window and not yet answered, with the bars or
// ticks of the parts of its answer received so far.
class pendingTickRequest {
public:
    pendingTickRequest() = default;
    explicit pendingTickRequest(const CRuvTickRequest& request) : m_request(request) {}
    pendingTickRequest(const pendingTickRequest&) = default;
    pendingTickRequest& operator=(const pendingTickRequest&) = default;
    virtual ~pendingTickRequest() = default;

    CRuvTickRequest m_request;
    std::vector<dbcBarHistory> m_bars;
    std::vector<dbcTickHistory> m_ticks;
};

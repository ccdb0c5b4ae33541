#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/DbcBarHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/DbcTickHistory.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvTickRequest.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CArchive;

// A tick or intraday request handed to the main window and not yet answered, with the bars or
// ticks of the parts of its answer received so far.
class pendingTickRequest {
public:
    // The raw form: object header, the request's raw form, and the headers of the bar and
    // tick arrays (see RawArrayHeader.h); the elements are not in it.
    static constexpr std::size_t kRawSize = 140;
    // Each array grows by this many elements: a long answer comes in many parts.
    static constexpr std::uint32_t kGrowBy = 100000;

    pendingTickRequest() = default;
    explicit pendingTickRequest(const CRuvTickRequest& request) : m_request(request) {}
    pendingTickRequest(const pendingTickRequest&) = default;
    pendingTickRequest& operator=(const pendingTickRequest&) = default;
    virtual ~pendingTickRequest() = default;

    void WriteRaw(CArchive& ar) const;
    // Reads the request; the bars and ticks come back empty.
    void ReadRaw(CArchive& ar);

    CRuvTickRequest m_request;
    std::vector<dbcBarHistory> m_bars;
    std::vector<dbcTickHistory> m_ticks;
};

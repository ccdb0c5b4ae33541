#pragma once

#include "framework/afx/Archive.h"

#include <array>
#include <cstddef>
#include <cstdint>

// An element of a history thread's real-time request list. The history threads never add one;
// the list is there so that the thread's three pending lists have the same shape, and its
// element is carried as its bytes, which nothing interprets.
class pendingRealTimeRequest {
public:
    static constexpr std::size_t kRawSize = 144;

    pendingRealTimeRequest() = default;
    pendingRealTimeRequest(const pendingRealTimeRequest&) = default;
    pendingRealTimeRequest& operator=(const pendingRealTimeRequest&) = default;
    virtual ~pendingRealTimeRequest() = default;

    void WriteRaw(CArchive& ar) const { ar.Write(m_bytes.data(), m_bytes.size()); }
    void ReadRaw(CArchive& ar) { ar.Read(m_bytes.data(), m_bytes.size()); }

    std::array<std::uint8_t, kRawSize> m_bytes{};
};

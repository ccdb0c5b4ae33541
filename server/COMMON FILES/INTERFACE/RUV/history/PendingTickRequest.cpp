#include "server/COMMON FILES/INTERFACE/RUV/history/PendingTickRequest.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/RawArrayHeader.h"

static_assert(pendingTickRequest::kRawSize == 4 + CRuvTickRequest::kRawSize + 2 * raw_array_header::kSize);

void pendingTickRequest::WriteRaw(CArchive& ar) const
{
    const std::uint32_t objectHeader = 0;
    const auto request = m_request.GetRawForm();
    ar << objectHeader;
    ar.Write(request.data(), request.size());
    raw_array_header::Write(ar, m_bars.size(), kGrowBy);
    raw_array_header::Write(ar, m_ticks.size(), kGrowBy);
}

void pendingTickRequest::ReadRaw(CArchive& ar)
{
    std::uint32_t objectHeader = 0;
    std::uint8_t request[CRuvTickRequest::kRawSize];
    ar >> objectHeader;
    ar.Read(request, sizeof request);
    raw_array_header::Skip(ar);
    raw_array_header::Skip(ar);
    m_request = CRuvTickRequest::FromRawForm(request);
    m_bars.clear();
    m_ticks.clear();
}

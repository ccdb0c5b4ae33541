#include "server/COMMON FILES/INTERFACE/RUV/history/PendingDailyRequest.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/RawArrayHeader.h"

static_assert(pendingDailyRequest::kRawSize == CRuvDailyRequest::kRawSize + 4 + raw_array_header::kSize);

void pendingDailyRequest::WriteRaw(CArchive& ar) const
{
    const auto request = m_request.GetRawForm();
    ar.Write(request.data(), request.size());
    ar << m_noData;
    // A daily answer is short; the array grows by its default step.
    raw_array_header::Write(ar, m_bars.size(), 0);
}

void pendingDailyRequest::ReadRaw(CArchive& ar)
{
    std::uint8_t request[CRuvDailyRequest::kRawSize];
    ar.Read(request, sizeof request);
    ar >> m_noData;
    raw_array_header::Skip(ar);
    m_request = CRuvDailyRequest::FromRawForm(request);
    m_bars.clear();
}

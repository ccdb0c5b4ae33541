#include "server/COMMON FILES/INTERFACE/RUV/records/RuvTickRequest.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/ArchiveStringSize.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RawDate.h"

namespace {

// The raw form: four words, the span as (double, status), seven words, two dates as
// (double, status), two references and two words.
static_assert(CRuvTickRequest::kRawSize == 4 * 4 + (8 + 4) + 7 * 4 + 2 * (8 + 4) + 4 * 4);
// The archive form: two words, two dates, seven words, the span, three words, then the strings.
static_assert(CRuvTickRequest::kFixedArchiveSize == 2 * 4 + 2 * kArchiveDateSize + 7 * 4 + kArchiveDateSize + 3 * 4);

}  // namespace

bool CRuvTickRequest::Serialize(CArchive& ar)
{
    try {
        if (ar.IsStoring()) {
            ar << m_firstWord << m_requestWord << m_start << m_end << m_symbol << m_clientName << m_word88
               << m_barWord << m_clientSocket << m_spare40 << m_spare36 << m_trendMark << m_metaStock
               << m_timeSpanStatus << m_timeSpan.m_span << m_word12 << m_spare8 << m_spare4;
        } else {
            ar >> m_firstWord >> m_requestWord >> m_start >> m_end >> m_symbol >> m_clientName >> m_word88
                >> m_barWord >> m_clientSocket >> m_spare40 >> m_spare36 >> m_trendMark >> m_metaStock
                >> m_timeSpanStatus >> m_timeSpan.m_span >> m_word12 >> m_spare8 >> m_spare4;
        }
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

std::uint32_t CRuvTickRequest::GetArchiveSize() const
{
    return kFixedArchiveSize + ArchiveStringSize(m_symbol) + ArchiveStringSize(m_clientName);
}

std::array<std::uint8_t, CRuvTickRequest::kRawSize> CRuvTickRequest::GetRawForm() const
{
    std::array<std::uint8_t, kRawSize> raw{};
    CArchive ar(CArchive::store, raw.data(), raw.size());
    const std::uint32_t noReference = 0;
    ar << noReference << m_spare4 << m_spare8 << m_word12 << m_timeSpan.m_span << m_timeSpanStatus << m_metaStock
       << m_trendMark << m_spare36 << m_spare40 << m_clientSocket << m_firstWord << m_requestWord;
    WriteRawDate(ar, m_start);
    WriteRawDate(ar, m_end);
    ar << noReference << noReference << m_word88 << m_barWord;
    return raw;
}

CRuvTickRequest CRuvTickRequest::FromRawForm(const std::uint8_t* raw)
{
    CArchive ar(raw, kRawSize);
    CRuvTickRequest request;
    std::uint32_t reference = 0;
    double span = 0.0;
    ar >> reference >> request.m_spare4 >> request.m_spare8 >> request.m_word12 >> span >> request.m_timeSpanStatus;
    request.m_timeSpan = COleDateTimeSpan(span);
    ar >> request.m_metaStock >> request.m_trendMark >> request.m_spare36 >> request.m_spare40 >>
        request.m_clientSocket >> request.m_firstWord >> request.m_requestWord;
    ReadRawDate(ar, request.m_start);
    ReadRawDate(ar, request.m_end);
    ar >> reference >> reference >> request.m_word88 >> request.m_barWord;
    return request;
}

#include "server/COMMON FILES/INTERFACE/RUV/records/RuvDailyRequest.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/ArchiveStringSize.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RawDate.h"

namespace {

// The raw form: nine words, two dates as (double, status), two references and two words.
static_assert(CRuvDailyRequest::kRawSize == 9 * 4 + 2 * (8 + 4) + 4 * 4);
// The archive form: two words, two dates, six words, then the two strings.
static_assert(CRuvDailyRequest::kFixedArchiveSize == 2 * 4 + 2 * kArchiveDateSize + 8 * 4);

}  // namespace

bool CRuvDailyRequest::Serialize(CArchive& ar)
{
    try {
        if (ar.IsStoring()) {
            ar << m_requestType << m_requestWord << m_start << m_end << m_symbol << m_clientName << m_word68
               << m_period << m_clientSocket << m_spare12 << m_spare16 << m_secondWord << m_metaStock << m_spare4;
        } else {
            ar >> m_requestType >> m_requestWord >> m_start >> m_end >> m_symbol >> m_clientName >> m_word68
                >> m_period >> m_clientSocket >> m_spare12 >> m_spare16 >> m_secondWord >> m_metaStock >> m_spare4;
        }
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

std::uint32_t CRuvDailyRequest::GetArchiveSize() const
{
    return kFixedArchiveSize + ArchiveStringSize(m_symbol) + ArchiveStringSize(m_clientName);
}

std::array<std::uint8_t, CRuvDailyRequest::kRawSize> CRuvDailyRequest::GetRawForm() const
{
    std::array<std::uint8_t, kRawSize> raw{};
    CArchive ar(CArchive::store, raw.data(), raw.size());
    const std::uint32_t noReference = 0;
    ar << noReference << m_spare4 << m_metaStock << m_spare12 << m_spare16 << m_clientSocket << m_requestType
       << m_requestWord << m_secondWord;
    WriteRawDate(ar, m_start);
    WriteRawDate(ar, m_end);
    ar << noReference << noReference << m_word68 << m_period;
    return raw;
}

CRuvDailyRequest CRuvDailyRequest::FromRawForm(const std::uint8_t* raw)
{
    CArchive ar(raw, kRawSize);
    CRuvDailyRequest request;
    std::uint32_t reference = 0;
    ar >> reference >> request.m_spare4 >> request.m_metaStock >> request.m_spare12 >> request.m_spare16 >>
        request.m_clientSocket >> request.m_requestType >> request.m_requestWord >> request.m_secondWord;
    ReadRawDate(ar, request.m_start);
    ReadRawDate(ar, request.m_end);
    ar >> reference >> reference >> request.m_word68 >> request.m_period;
    return request;
}

#include "server/feed/records/VendorData.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/ArchiveStringSize.h"

#include <cstring>

void CVendorData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_symbol << m_secondWord << m_firstWord << m_secType << m_expiry << m_exchange << m_currency
           << m_strike << m_right << m_localSymbol << static_cast<std::uint32_t>(m_fields.size());
        for (const CVendorField& field : m_fields) {
            field.Store(ar);
        }
        return;
    }
    m_fields.clear();
    std::uint32_t count = 0;
    ar >> m_symbol >> m_secondWord >> m_firstWord >> m_secType >> m_expiry >> m_exchange >> m_currency >>
        m_strike >> m_right >> m_localSymbol >> count;
    // Each entry takes at least its fixed part, so no count larger than the data is believed.
    if (count > ar.GetRemaining() / CVendorField::kFixedArchiveSize) {
        throw CArchiveException("feed record: more fields than the data hold");
    }
    m_fields.resize(count);
    for (CVendorField& field : m_fields) {
        field.Load(ar);
    }
}

std::uint32_t CVendorData::GetArchiveSize() const
{
    std::uint32_t size = kBaseArchiveEstimate;
    for (const std::string* text :
         {&m_symbol, &m_secType, &m_expiry, &m_exchange, &m_currency, &m_right, &m_localSymbol}) {
        size += ArchiveStringSize(*text);
    }
    for (const CVendorField& field : m_fields) {
        size += static_cast<std::uint32_t>(strnlen(field.m_text, CVendorField::kTextSize)) + kFieldArchiveEstimate;
    }
    return size;
}

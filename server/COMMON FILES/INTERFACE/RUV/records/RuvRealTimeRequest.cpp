#include "server/COMMON FILES/INTERFACE/RUV/records/RuvRealTimeRequest.h"

#include "framework/afx/Archive.h"

bool CRuvRealTimeRequest::Serialize(CArchive& ar)
{
    try {
        if (ar.IsStoring()) {
            ar << m_requesterWord2 << m_requesterWord3 << m_vendorSymbol << m_secondSymbolText << m_spareWord2
               << m_action << m_requesterWord1 << m_spareWord << m_symbol << m_secType << m_expiry << m_strike
               << m_right << m_exchange << m_currency << m_primaryExchange << m_multiplier << m_localSymbol
               << static_cast<std::uint8_t>(m_includeExpired != 0 ? 1 : 0) << m_secIdType << m_secId
               << m_configurationWord;
        } else {
            ar >> m_requesterWord2 >> m_requesterWord3 >> m_vendorSymbol >> m_secondSymbolText >> m_spareWord2
                >> m_action >> m_requesterWord1 >> m_spareWord >> m_symbol >> m_secType >> m_expiry >> m_strike
                >> m_right >> m_exchange >> m_currency >> m_primaryExchange >> m_multiplier >> m_localSymbol
                >> m_includeExpired >> m_secIdType >> m_secId >> m_configurationWord;
        }
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

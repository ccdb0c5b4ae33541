#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"

#include "framework/afx/Archive.h"

bool CHistServerData::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        m_bars.clear();
    }
    if (!m_request.Serialize(ar)) {
        return false;
    }
    try {
        if (ar.IsStoring()) {
            ar << static_cast<std::uint32_t>(m_bars.size());
            for (const dbcDailyHistory& bar : m_bars) {
                bar.Store(ar);
            }
            ar << m_lastPart << m_noData;
        } else {
            std::uint32_t count = 0;
            ar >> count;
            if (count > ar.GetRemaining() / dbcDailyHistory::kArchiveSize) {
                return false;
            }
            m_bars.resize(count);
            for (dbcDailyHistory& bar : m_bars) {
                bar.Load(ar);
            }
            ar >> m_lastPart >> m_noData;
        }
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

std::uint32_t CHistServerData::GetArchiveSize() const
{
    return m_request.GetArchiveSize() + 4 + static_cast<std::uint32_t>(m_bars.size() * dbcDailyHistory::kArchiveSize) +
           2 * 4;
}

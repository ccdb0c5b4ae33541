#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"

#include "framework/afx/Archive.h"

namespace {

template <class T>
void StoreAll(CArchive& ar, const std::vector<T>& items)
{
    ar << static_cast<std::uint32_t>(items.size());
    for (const T& item : items) {
        item.Store(ar);
    }
}

// False when the stored count cannot be there: the data left are too short for it.
template <class T>
bool LoadAll(CArchive& ar, std::vector<T>& items)
{
    std::uint32_t count = 0;
    ar >> count;
    if (count > ar.GetRemaining() / T::kArchiveSize) {
        return false;
    }
    items.resize(count);
    for (T& item : items) {
        item.Load(ar);
    }
    return true;
}

}  // namespace

bool CTickServerData::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        m_ticks.clear();
        m_bars.clear();
    }
    if (!m_request.Serialize(ar)) {
        return false;
    }
    try {
        if (ar.IsStoring()) {
            StoreAll(ar, m_ticks);
            StoreAll(ar, m_bars);
            ar << m_lastPart << m_noData;
        } else {
            if (!LoadAll(ar, m_ticks) || !LoadAll(ar, m_bars)) {
                return false;
            }
            ar >> m_lastPart >> m_noData;
        }
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

std::uint32_t CTickServerData::GetArchiveSize() const
{
    return m_request.GetArchiveSize() + 4 + static_cast<std::uint32_t>(m_ticks.size() * dbcTickHistory::kArchiveSize) +
           4 + static_cast<std::uint32_t>(m_bars.size() * dbcBarHistory::kArchiveSize) + 2 * 4;
}

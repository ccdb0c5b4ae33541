#include "server/app/engine/FilterCallGuard.h"

std::optional<std::int32_t> CFilterCallGuard::Call(PFNDOFILTER entry, std::uint8_t* record)
{
    if (entry == nullptr || IsDisabled(entry)) {
        return 1;
    }
    const std::optional<std::int32_t> result = m_guardedCall(entry, record);
    if (result) {
        return result;
    }
    m_disabled.insert(entry);
    if (m_disabledReport) {
        m_disabledReport(entry);
    }
    return 0;
}

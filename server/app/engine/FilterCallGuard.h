#pragma once

#include "server/symbols/config/DataDll.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

// The document's calls of data-filter libraries, behind the platform's fault guard. A call that
// fails drops its update and disables the library: a library that failed once may have left
// its own state broken, so it is not called again, and its symbols' updates then pass as they
// do for a library that is not loaded. The owner hears of each library once, when it is
// disabled, to tell the user which one.
class CFilterCallGuard {
public:
    // Runs the entry point so that a fault inside it is contained; nothing when it faulted.
    using GuardedCall = std::function<std::optional<std::int32_t>(PFNDOFILTER entry, std::uint8_t* record)>;
    using Disabled = std::function<void(PFNDOFILTER entry)>;

    CFilterCallGuard(GuardedCall guardedCall, Disabled disabled)
        : m_guardedCall(std::move(guardedCall)), m_disabledReport(std::move(disabled))
    {
    }

    // The result the document takes: 0 drops the update, anything else keeps it.
    std::optional<std::int32_t> Call(PFNDOFILTER entry, std::uint8_t* record);
    bool IsDisabled(PFNDOFILTER entry) const { return m_disabled.count(entry) != 0; }

private:
    GuardedCall m_guardedCall;
    Disabled m_disabledReport;
    std::set<PFNDOFILTER> m_disabled;
};

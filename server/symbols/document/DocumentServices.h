#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/feed/helpers/TracewellLink.h"
#include "server/feed/options/OptionStore.h"
#include "server/symbols/config/DataDll.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the symbol-set document takes from the system, so its decisions run and are tested
// without it. An empty member stands for the system's own (see QuoriantRTDoc.cpp).
struct SDocumentServices {
    // The install folder (GetInstallPath); "-1" when it could not be read.
    std::function<std::string()> installPath;
    // Makes the folder the current directory; false when that failed.
    std::function<bool(const std::string& folder)> setCurrentDirectory;
    // The current time to the second, UTC and local.
    std::function<COleDateTime()> utcNow;
    std::function<COleDateTime()> localNow;
    // Calls a data-filter entry point with the filter record; nothing when the call faulted.
    std::function<std::optional<std::int32_t>(PFNDOFILTER entry, std::uint8_t* record)> callFilter;
    // How the log client reaches the viewer; null for the system's link.
    std::unique_ptr<ITracewellLink> logLink;
    // Where the document reads its copy of the option set when it is built; the application
    // passes the registry's store. Null: the options keep their construction values.
    std::unique_ptr<IOptionStore> optionStore;
};

#pragma once

#include "server/app/options/FilterDllServices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the "Data filter DLLs" page does to the frame's list of libraries and to the registry,
// without its window.
class CFilterDllEditor {
public:
    // One row of the page's list.
    struct SRow {
        std::string path;
        std::string status;  // "OK" when loaded, "Error" when not
    };

    CFilterDllEditor(IFilterDllList& list, IFilterDllStore& store) : m_list(list), m_store(store) {}

    std::vector<SRow> Rows() const;

    // Adds the library the user entered: refused with "DLL already exists!" when a listed one
    // has the same name or path (exact); otherwise loaded (or not), appended to the frame's
    // list and written under the next free number. A failed write is reported; the library
    // stays listed for this run. The new row, or nothing when refused.
    std::optional<SRow> AddFilterDll(const std::string& name, const std::string& path);

    // Removes the library listed with that path from the frame's list and from the registry;
    // false when no library has that path (the row stays).
    bool DeleteFilterDll(const std::string& path);

    // The number for a new subkey: one more than the largest decimal name, so that no existing
    // entry is overwritten whatever order the registry enumerates them in; "0" when there is
    // none. Names that are not decimal numbers are passed over.
    static std::string NextSubkeyName(const std::vector<std::string>& names);
    static bool IsListed(const std::vector<CDataDll>& libraries, const std::string& name, const std::string& path);
    static SRow RowOf(const CDataDll& library);

private:
    IFilterDllList& m_list;
    IFilterDllStore& m_store;
};

#pragma once

#include "server/symbols/config/DataDll.h"

#include <string>
#include <vector>

// The data-filter libraries' registry key, "...\TWS\DLL": one subkey per library, named by a
// decimal number, with the string values "dllPath" and "dllName".
class IFilterDllStore {
public:
    virtual ~IFilterDllStore() = default;
    // The subkeys' names in the order the registry gives them; none when the key is missing.
    virtual std::vector<std::string> SubkeyNames() = 0;
    // Creates the key and the subkey as needed and writes both values; false when any failed.
    virtual bool WriteEntry(const std::string& subkey, const std::string& path, const std::string& name) = 0;
    // Deletes every subkey whose "dllPath" is exactly `path`; false when one could not be deleted.
    virtual bool DeleteEntries(const std::string& path) = 0;
};

// The main frame's list of data-filter libraries, which the collection engine attaches to
// symbols.
class IFilterDllList {
public:
    virtual ~IFilterDllList() = default;
    virtual std::vector<CDataDll>& Libraries() = 0;
    // Loads the module and its "DoFilter" into the entry; false (entry unloaded) when either is
    // missing. The modules stay loaded while the server runs, so removing an entry from the
    // list never frees code that a collecting symbol may still call.
    virtual bool Load(CDataDll& library) = 0;
};

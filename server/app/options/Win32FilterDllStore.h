#pragma once

#include "server/app/options/FilterDllServices.h"

// The data-filter libraries' entries under HKEY_CURRENT_USER\<base key>\DLL.
class CWin32FilterDllStore : public IFilterDllStore {
public:
    std::vector<std::string> SubkeyNames() override;
    bool WriteEntry(const std::string& subkey, const std::string& path, const std::string& name) override;
    bool DeleteEntries(const std::string& path) override;

private:
    static std::string Key();
};

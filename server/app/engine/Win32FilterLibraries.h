#pragma once

#include "server/app/engine/FilterLibraries.h"

#include <string>
#include <vector>

// The data-filter libraries listed under the program's registry key + "\DLL": one subkey per
// library with the values "dllPath" and "dllName". A library is loaded only from an absolute
// path to a file that exists, so no search order can put another file in its place. The
// modules stay loaded until this object is destroyed.
class CWin32FilterLibraries : public IFilterLibraries {
public:
    static constexpr const char* kEntryName = "DoFilter";

    explicit CWin32FilterLibraries(std::string registryKey);
    ~CWin32FilterLibraries() override;
    CWin32FilterLibraries(const CWin32FilterLibraries&) = delete;
    CWin32FilterLibraries& operator=(const CWin32FilterLibraries&) = delete;

    std::vector<CDataDll> Load() override;

    // Loads the module and its entry point into the record; false when either is missing.
    bool LoadFilterDll(CDataDll& library);
    static bool IsLoadablePath(const std::string& path);

private:
    std::string m_key;
    std::vector<void*> m_modules;
};

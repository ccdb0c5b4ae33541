#pragma once

#include "server/app/engine/Win32FilterLibraries.h"
#include "server/app/options/FilterDllServices.h"

// The frame's data-filter libraries as the options sheet changes them: the collection
// engine's list, loaded through the engine's loader, which keeps every module it loaded until
// the server ends.
class CFrameFilterDllList : public IFilterDllList {
public:
    CFrameFilterDllList(std::vector<CDataDll>& libraries, CWin32FilterLibraries& loader)
        : m_libraries(libraries), m_loader(loader)
    {
    }

    std::vector<CDataDll>& Libraries() override { return m_libraries; }
    bool Load(CDataDll& library) override { return m_loader.LoadFilterDll(library); }

private:
    std::vector<CDataDll>& m_libraries;
    CWin32FilterLibraries& m_loader;
};

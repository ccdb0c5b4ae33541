#pragma once

#include "framework/afx/PropertyPage.h"
#include "server/app/options/FilterDllEditor.h"
#include "server/app/options/OptionsList.h"
#include "server/app/options/Win32FilterDllStore.h"

// The "Data filter DLLs" page: the main frame's data-filter libraries with their state, and
// "Add DLL" and "Delete DLL", which change the frame's list and the registry at once.
class CZorvPropertyDllPage : public CPropertyPage {
public:
    explicit CZorvPropertyDllPage(IFilterDllList& libraries);

protected:
    BOOL OnInitDialog() override;
    BOOL OnButtonClicked(UINT id) override;

private:
    void AddFilterDll();
    void DeleteFilterDll();

    CWin32FilterDllStore m_store;
    CFilterDllEditor m_editor;
    COptionsList m_list;
};

#pragma once

#include "framework/afx/PropertySheet.h"
#include "server/app/options/Win32ProgramsStore.h"
#include "server/app/options/ZorvPropertyCommonPage.h"
#include "server/app/options/ZorvPropertyDllPage.h"
#include "server/app/options/ZorvPropertyExternalPage.h"
#include "server/app/options/ZorvPropertyTwsPage.h"

// "Quoriant options": the server's options sheet with its Common, data-filter libraries,
// external programs and TWS pages, in that order. The main frame shows it modally and hands
// it its list of data-filter libraries and the maker of registry keys for the programs.
class CZorvPropertySheet : public CPropertySheet {
public:
    CZorvPropertySheet(CWnd* parent, IFilterDllList& libraries, CWin32ProgramsStore::KeyFactory newKey);

private:
    CWin32ProgramsStore m_programsStore;
    CZorvPropertyCommonPage m_commonPage;
    CZorvPropertyDllPage m_dllPage;
    CZorvPropertyExternalPage m_externalPage;
    CZorvPropertyTwsPage m_twsPage;
};

#include "server/app/options/ZorvPropertySheet.h"

#include "server/app/options/OptionsRes.h"

CZorvPropertySheet::CZorvPropertySheet(CWnd* parent, IFilterDllList& libraries, CWin32ProgramsStore::KeyFactory newKey)
    : CPropertySheet(IDS_OPTIONS_CAPTION, parent, 0),
      m_programsStore(std::move(newKey)),
      m_dllPage(libraries),
      m_externalPage(m_programsStore)
{
    // Options take effect as each page is left, so there is nothing for Apply to do.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_commonPage);
    AddPage(&m_dllPage);
    AddPage(&m_externalPage);
    AddPage(&m_twsPage);
}

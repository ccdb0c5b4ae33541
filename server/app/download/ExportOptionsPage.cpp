#include "server/app/download/ExportOptionsPage.h"

#include "framework/afx/PropertySheet.h"

BOOL CExportOptionsPage::OnSetActive()
{
    if (m_pSheet != nullptr) {
        ::PostMessageA(m_pSheet->m_hWnd, PSM_SETWIZBUTTONS, 0, m_wizardButtons);
    }
    return CPropertyPage::OnSetActive();
}

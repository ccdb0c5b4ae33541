#include "server/app/download/ExportOptionsPage.h"

#include "framework/afx/PropertySheet.h"

BOOL CExportOptionsPage::OnSetActive()
{
    if (m_pSheet != nullptr) {
        ::PostMessageA(m_pSheet->m_hWnd, PSM_SETWIZBUTTONS, 0, m_wizardButtons);
        // A wizard puts each page's own caption in its title bar once the page is shown; the
        // sheet's name, "Download options", goes back there right after.
        ::PostMessageA(m_hWnd, kShowSheetTitle, 0, 0);
        // The sheet opens where the system puts new windows (a corner of the screen); the
        // first page centres it over the server's window.
        if (!m_shown && m_pSheet->GetPageIndex(this) == 0) {
            m_pSheet->CenterWindow();
        }
        m_shown = true;
    }
    return CPropertyPage::OnSetActive();
}

BOOL CExportOptionsPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != kShowSheetTitle) {
        return CPropertyPage::OnMessage(message, wParam, lParam, result);
    }
    if (m_pSheet != nullptr && m_pSheet->m_psh.pszCaption != nullptr) {
        ::SetWindowTextA(m_pSheet->m_hWnd, m_pSheet->m_psh.pszCaption);
    }
    *result = 0;
    return TRUE;
}

BOOL CExportOptionsPage::OnKillActive()
{
    if (!TakeValues()) {
        return FALSE;
    }
    StoreValues();
    return TRUE;
}

BOOL CExportOptionsPage::OnWizardFinish()
{
    if (!TakeValues() || (m_canFinish && !m_canFinish())) {
        return FALSE;
    }
    StoreValues();
    return TRUE;
}

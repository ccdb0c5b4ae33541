#include "framework/afx/PropertyPage.h"

#include "framework/afx/PropertySheet.h"

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) {}

INT_PTR CALLBACK CPropertyPage::PageProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    // A page gets a copy of its PROPSHEETPAGE; our object rides in its lParam.
    auto* page = reinterpret_cast<CPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
    page->SubclassWindow(hWnd);
    if (page->m_pSheet != nullptr) {
        page->m_pSheet->AttachSheet(::GetParent(hWnd));
    }
    return page->OnInitDialog();
}

void CPropertyPage::SetModified(BOOL changed)
{
    HWND sheet = GetParent();
    if (sheet != nullptr) {
        ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_firstSetActive) {
        m_firstSetActive = false;  // OnInitDialog has just filled the controls
    } else {
        UpdateData(FALSE);
    }
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    return FALSE;  // the sheet's own loop handles the keys
}

BOOL CPropertyPage::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    // Results go back as the window procedure's value: the page's procedure is ours.
    switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnCancel();
        *result = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *result = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    case PSN_WIZBACK:
        *result = OnWizardBack();
        return TRUE;
    case PSN_WIZNEXT:
        *result = OnWizardNext();
        return TRUE;
    case PSN_WIZFINISH:
        *result = OnWizardFinish() ? FALSE : TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

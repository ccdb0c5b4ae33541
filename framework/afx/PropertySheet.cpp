#include "framework/afx/PropertySheet.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/AfxString.h"
#include "framework/afx/PropertyPage.h"
#include "framework/afx/WinApp.h"

#include <algorithm>

CPropertySheet::CPropertySheet(const std::string& caption, CWnd* parent, UINT selectPage)
    : m_psh{}, m_caption(caption), m_parent(parent != nullptr ? parent->GetSafeHwnd() : nullptr)
{
    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = selectPage;
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(AfxLoadString(captionId), parent, selectPage)
{
}

CPropertySheet::~CPropertySheet()
{
    Detach();
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (page != nullptr && GetPageIndex(page) < 0) {
        page->m_pSheet = this;
        m_pages.push_back(page);
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

void CPropertySheet::SetWizardButtons(DWORD flags) const
{
    // Posted: a page asks for its buttons while the sheet is still switching pages.
    if (m_hWnd != nullptr) {
        PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
    }
}

void CPropertySheet::AttachSheet(HWND sheet)
{
    if (m_hWnd == nullptr) {
        Attach(sheet);
    }
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_pages.empty()) {
        return -1;
    }
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&init);
    std::vector<PROPSHEETPAGEA> pages;
    for (CPropertyPage* page : m_pages) {
        PROPSHEETPAGEA sheetPage = {};
        sheetPage.dwSize = sizeof sheetPage;
        sheetPage.hInstance = AfxGetInstanceHandle();
        sheetPage.pszTemplate = MAKEINTRESOURCEA(page->GetTemplateId());
        sheetPage.pfnDlgProc = &CPropertyPage::PageProc;
        sheetPage.lParam = reinterpret_cast<LPARAM>(page);
        page->m_firstSetActive = true;
        pages.push_back(sheetPage);
    }
    m_psh.dwFlags |= PSH_PROPSHEETPAGE;
    m_psh.hInstance = AfxGetInstanceHandle();
    m_psh.pszCaption = m_caption.c_str();
    m_psh.nPages = static_cast<UINT>(pages.size());
    m_psh.ppsp = pages.data();
    if (m_psh.nStartPage >= m_psh.nPages) {
        m_psh.nStartPage = 0;
    }
    HWND owner = m_parent;
    if (owner == nullptr) {
        owner = ::GetActiveWindow();
        if (owner == nullptr && AfxGetMainWnd() != nullptr) {
            owner = AfxGetMainWnd()->GetSafeHwnd();
        }
    }
    m_psh.hwndParent = owner;
    const INT_PTR result = ::PropertySheetA(&m_psh);
    m_psh.ppsp = nullptr;
    m_psh.pszCaption = nullptr;
    Detach();
    if (result < 0) {
        return -1;
    }
    if (result == 0) {
        return IDCANCEL;
    }
    return IsWizard() ? ID_WIZFINISH : IDOK;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    HWND page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    return dynamic_cast<CPropertyPage*>(FromHandlePermanent(page));
}

int CPropertySheet::GetActiveIndex() const
{
    return GetPageIndex(GetActivePage());
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (m_hWnd == nullptr) {
        if (index < 0 || index >= GetPageCount()) {
            return FALSE;
        }
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index)) != 0;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page)
{
    const int index = GetPageIndex(page);
    return index >= 0 && SetActivePage(index);
}

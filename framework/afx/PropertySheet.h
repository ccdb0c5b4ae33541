#pragma once

#include "framework/afx/Wnd.h"

#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

class CPropertyPage;

// A modal property sheet (tabs, OK, Cancel, Apply) or wizard (Back, Next, Finish) over
// PropertySheet. The pages stay the caller's; the sheet only lists them. The handle is known
// while the sheet is shown.
class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(const std::string& caption, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetWizardButtons(DWORD flags) const;

    // IDOK (or ID_WIZFINISH in a wizard) or IDCANCEL; -1 when the sheet could not be shown.
    virtual INT_PTR DoModal();

    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);

    // Flags and caption; PSH_NOAPPLYNOW removes the Apply button.
    PROPSHEETHEADERA m_psh;

private:
    friend class CPropertyPage;
    void AttachSheet(HWND sheet);

    std::string m_caption;
    HWND m_parent;
    std::vector<CPropertyPage*> m_pages;
};

#include "server/app/portfolio/ORGSImportFilterDlg.h"

#include "framework/afx/ComboBox.h"
#include "framework/afx/MessageBox.h"
#include "server/app/portfolio/ImportFilterRules.h"
#include "server/app/portfolio/PortfolioQueryText.h"
#include "server/app/portfolio/PortfolioRes.h"
#include "server/feed/helpers/ProgramPaths.h"

CORGSImportFilterDlg::CORGSImportFilterDlg(CWnd* parent)
    : CDialog(IDD_ORGS_IMPORT_FILTER, parent),
      m_category(CPortfolioQueryText::kAllCategories),
      m_mask(CPortfolioQueryText::kAllSymbols),
      m_categories(GetInstallPath())
{
}

BOOL CORGSImportFilterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_mask = CPortfolioQueryText::kAllSymbols;
    m_category = CPortfolioQueryText::kAllCategories;
    SetDlgItemText(IDC_IMPORT_MASK, m_mask);
    ::SendMessageA(GetDlgItem(IDC_IMPORT_MASK), EM_LIMITTEXT, CImportFilterRules::kMaskLimit, 0);
    CComboBox combo(GetDlgItem(IDC_IMPORT_CATEGORY));
    int all = -1;
    for (const CImportFilterRules::SCategoryItem& item : CImportFilterRules::CategoryItems(m_categories.items)) {
        const int index = combo.AddString(item.name);
        combo.SetItemData(index, static_cast<DWORD_PTR>(static_cast<INT_PTR>(item.id)));
        all = item.id == CPortfolioQueryText::kAllCategories ? index : all;
    }
    combo.SetCurSel(all);
    return TRUE;
}

void CORGSImportFilterDlg::OnOK()
{
    const std::string mask = GetDlgItemText(IDC_IMPORT_MASK);
    if (const std::optional<std::string> refusal = CImportFilterRules::CheckMask(mask)) {
        AfxMessageBox(*refusal, afx::kMbOk | afx::kMbIconWarning);
        GotoDlgCtrl(GetDlgItem(IDC_IMPORT_MASK));
        return;
    }
    const CComboBox combo(GetDlgItem(IDC_IMPORT_CATEGORY));
    const int selected = combo.GetCurSel();
    if (selected >= 0) {
        m_category = static_cast<int>(static_cast<INT_PTR>(combo.GetItemData(selected)));
    }
    m_mask = mask;
    CDialog::OnOK();
}

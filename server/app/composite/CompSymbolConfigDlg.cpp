#include "server/app/composite/CompSymbolConfigDlg.h"

#include "framework/afx/ComboBox.h"
#include "framework/afx/DataExchange.h"
#include "framework/afx/MessageBox.h"
#include "server/app/composite/CompSymbolSelectDlg.h"
#include "server/app/composite/CompositeRes.h"
#include "server/app/composite/FormulaCheck.h"
#include "server/app/composite/FormulaDialogRules.h"
#include "server/symbols/formulas/Formula.h"
#include "server/symbols/formulas/FormulaFields.h"

#include <optional>

namespace {

const std::vector<std::string> kNoNames;

}  // namespace

CCompSymbolConfigDlg::CCompSymbolConfigDlg(CWnd* parent) : CDialog(IDD_COMP_SYMBOL_FORMULA, parent) {}

const std::vector<std::string>& CCompSymbolConfigDlg::Names() const
{
    return m_pSymbolNames != nullptr ? *m_pSymbolNames : kNoNames;
}

void CCompSymbolConfigDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_FORMULA_TEXT, m_formulaText);
}

BOOL CCompSymbolConfigDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int ids[] = {IDC_INSERT_SYMBOL, IDC_VERIFY_SYNTAX, IDC_SYNTAX_HELP};
    const UINT icons[] = {IDI_INSERT_SYMBOL, IDI_VERIFY_SYNTAX, IDI_SYNTAX_HELP};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i].SubclassDlgItem(static_cast<UINT>(ids[i]), m_hWnd);
        m_buttons[i].SetIcon(icons[i]);
    }
    FillPriceTypes();
    m_formulaText = m_pFormula != nullptr ? m_pFormula->GetText() : std::string();
    UpdateData(FALSE);
    return TRUE;
}

void CCompSymbolConfigDlg::FillPriceTypes() const
{
    CComboBox list(GetDlgItem(IDC_PRICE_TYPE));
    for (std::uint32_t key : CFormulaDialogRules::PriceTypeChoices(m_usedPriceTypes)) {
        const int index = list.AddString(GetPriceTypeName(key));
        if (index >= 0) {
            list.SetItemData(index, key);
        }
    }
    if (list.GetCount() == 0) {
        AfxMessageBox("You have already defined formulas for all price types!");
        return;
    }
    list.SetCurSel(0);
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetItemData(i) == m_priceType) {
            list.SetCurSel(i);
            break;
        }
    }
}

BOOL CCompSymbolConfigDlg::VerifyFormula(BOOL silent)
{
    return CFormulaCheck::VerifyDialogFormula(m_formulaText, Names(), silent != FALSE, options.m_ruvSysTrace != 0);
}

BOOL CCompSymbolConfigDlg::OnButtonClicked(UINT id)
{
    switch (id) {
    case IDC_VERIFY_SYNTAX:
        if (UpdateData(TRUE)) {
            VerifyFormula(FALSE);
        }
        return TRUE;
    case IDC_INSERT_SYMBOL:
        OnInsertSymbol();
        return TRUE;
    case IDC_SYNTAX_HELP:
        return TRUE;
    default:
        return FALSE;
    }
}

void CCompSymbolConfigDlg::OnInsertSymbol()
{
    CCompSymbolSelectDlg::InsertIntoEdit(*this, IDC_FORMULA_TEXT, Names(), FALSE);
}

void CCompSymbolConfigDlg::OnOK()
{
    if (!UpdateData(TRUE) || m_pFormula == nullptr) {
        return;
    }
    CComboBox list(GetDlgItem(IDC_PRICE_TYPE));
    const int selected = list.GetCurSel();
    std::optional<std::uint32_t> type;
    if (selected >= 0) {
        type = static_cast<std::uint32_t>(list.GetItemData(selected));
    }
    if (CFormulaDialogRules::Accept(m_formulaText, Names(), type, *m_pFormula, m_priceType,
                                    options.m_ruvSysTrace != 0)) {
        EndDialog(IDOK);
    }
}

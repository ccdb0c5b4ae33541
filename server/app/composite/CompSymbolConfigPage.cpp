#include "server/app/composite/CompSymbolConfigPage.h"

#include "framework/controls/HeaderFit.h"

#include "framework/afx/DataExchange.h"
#include "framework/afx/MessageBox.h"
#include "server/app/composite/CompSymbolConfigDlg.h"
#include "server/app/composite/CompSymbolSelectDlg.h"
#include "server/app/composite/CompositePageRules.h"
#include "server/app/composite/CompositeRes.h"
#include "server/app/composite/FormulaCheck.h"
#include "server/symbols/formulas/FormulaFields.h"
#include "server/symbols/formulas/FormulaSymbol.h"

#include <commctrl.h>

namespace {

struct SIconButton {
    int id;
    UINT icon;
};
const SIconButton kIconButtons[] = {
    {IDC_INSERT_SYMBOL, IDI_INSERT_SYMBOL}, {IDC_VERIFY_SYNTAX, IDI_VERIFY_SYNTAX}, {IDC_SYNTAX_HELP, IDI_SYNTAX_HELP},
    {IDC_ADD_FORMULA, IDI_ADD_FORMULA},     {IDC_EDIT_FORMULA, IDI_EDIT_FORMULA},   {IDC_COPY_FORMULA, IDI_COPY_FORMULA},
    {IDC_DELETE_FORMULA, IDI_DELETE_FORMULA},
};
const int kCommonGroup[] = {IDC_INSERT_SYMBOL, IDC_VERIFY_SYNTAX, IDC_SYNTAX_HELP, IDC_FORMULA_TEXT};
const int kListGroup[] = {IDC_ADD_FORMULA, IDC_EDIT_FORMULA, IDC_COPY_FORMULA, IDC_DELETE_FORMULA, IDC_FORMULA_LIST};

void InsertColumn(HWND list, int index, const char* title, int width)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(title);
    column.cx = width;
    ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void AddRow(HWND list, const std::string& name, const std::string& formula, std::uint32_t key)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = const_cast<char*>(name.c_str());
    item.lParam = static_cast<LPARAM>(key);
    const int row = static_cast<int>(::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0) {
        return;
    }
    LVITEMA text = {};
    text.iSubItem = 1;
    text.pszText = const_cast<char*>(formula.c_str());
    ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
}

}  // namespace

CCompSymbolConfigPage::CCompSymbolConfigPage() : CPropertyPage(IDD_COMP_SYMBOL_CONFIG) {}

void CCompSymbolConfigPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, IDC_SAME_FORMULA, m_formulaMode);
    DDX_Text(dx, IDC_FORMULA_TEXT, m_formulaText);
    DDX_Text(dx, IDC_SYMBOL_NAME, m_symbolName);
    DDX_Check(dx, IDC_SYMBOL_ACTIVE, m_active);
}

BOOL CCompSymbolConfigPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i].SubclassDlgItem(static_cast<UINT>(kIconButtons[i].id), m_hWnd);
        m_buttons[i].SetIcon(kIconButtons[i].icon);
    }
    HWND list = GetDlgItem(IDC_FORMULA_LIST);
    ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client = {};
    ::GetClientRect(list, &client);
    const int fifth = (client.right - client.left) / 5;
    InsertColumn(list, 0, "Name", fifth - 1);
    InsertColumn(list, 1, "Formula", 4 * fifth - 1);
    CHeaderFit::FitColumns(list);
    return TRUE;
}

void CCompSymbolConfigPage::FillFormulaList() const
{
    HWND list = GetDlgItem(IDC_FORMULA_LIST);
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    if (m_formulaMode != 1) {
        return;
    }
    for (const auto& [key, text] : m_pSymbol->GetTexts()) {
        AddRow(list, GetPriceTypeName(key), text, key);
    }
}

void CCompSymbolConfigPage::EnableGroups(bool commonGroup, bool listGroup) const
{
    for (int id : kCommonGroup) {
        EnableDlgItem(id, commonGroup);
    }
    for (int id : kListGroup) {
        EnableDlgItem(id, listGroup);
    }
}

void CCompSymbolConfigPage::ShowComposite()
{
    if (m_pSymbol == nullptr) {
        return;
    }
    const CCompositePageRules::SValues values = CCompositePageRules::Read(*m_pSymbol);
    m_formulaMode = values.formulaMode;
    m_symbolName = values.symbolName;
    m_formulaText = values.formulaText;
    m_active = values.active;
    FillFormulaList();
    const CCompositePageRules::SEnabling enabling = CCompositePageRules::Enabling(m_formulaMode, m_active != 0);
    EnableGroups(enabling.commonGroup, enabling.listGroup);
    EnableDlgItem(IDC_SAME_FORMULA, enabling.radios);
    EnableDlgItem(IDC_FORMULA_PER_TYPE, enabling.radios);
    UpdateData(FALSE);
}

BOOL CCompSymbolConfigPage::OnSetActive()
{
    ShowComposite();
    return CPropertyPage::OnSetActive();
}

BOOL CCompSymbolConfigPage::OnKillActive()
{
    if (!UpdateData(TRUE) || m_pSymbol == nullptr) {
        return FALSE;
    }
    const CCompositePageRules::SValues values{m_formulaMode, m_symbolName, m_formulaText, m_active};
    return CCompositePageRules::Leave(values, *m_pSymbol, m_symbolNames, Trace()) ? TRUE : FALSE;
}

BOOL CCompSymbolConfigPage::VerifyFormulas(BOOL silent)
{
    if (!UpdateData(TRUE) || m_pSymbol == nullptr) {
        return FALSE;
    }
    return CFormulaCheck::VerifyPageFormulas(*m_pSymbol, m_formulaText, m_symbolNames, silent != FALSE, Trace());
}

BOOL CCompSymbolConfigPage::OnButtonClicked(UINT id)
{
    if (m_pSymbol == nullptr) {
        return FALSE;
    }
    switch (id) {
    case IDC_SAME_FORMULA:
        OnSameFormula();
        return TRUE;
    case IDC_FORMULA_PER_TYPE:
        OnFormulaPerType();
        return TRUE;
    case IDC_SYMBOL_ACTIVE:
        OnSymbolActive();
        return TRUE;
    case IDC_INSERT_SYMBOL:
        OnInsertSymbol();
        return TRUE;
    case IDC_VERIFY_SYNTAX:
        VerifyFormulas(FALSE);
        return TRUE;
    case IDC_SYNTAX_HELP:
        return TRUE;
    case IDC_ADD_FORMULA:
    case IDC_EDIT_FORMULA:
    case IDC_COPY_FORMULA:
    case IDC_DELETE_FORMULA:
        OnListButton(id);
        return TRUE;
    default:
        return FALSE;
    }
}

void CCompSymbolConfigPage::OnSameFormula()
{
    UpdateData(TRUE);
    if (m_formulaMode == static_cast<int>(m_pSymbol->formulaMode)) {
        return;
    }
    if (AfxMessageBox("The setting one formula for all price links will remove all previously defined formulas. "
                      "Do you wish to continue?",
                      afx::kMbYesNo | afx::kMbIconQuestion) == afx::kIdYes) {
        EnableGroups(true, false);
        CCompositePageRules::UseCommonFormula({m_formulaMode, m_symbolName, m_formulaText, m_active}, *m_pSymbol);
    } else {
        m_formulaMode = 1;
    }
    UpdateData(FALSE);
}

void CCompSymbolConfigPage::OnFormulaPerType()
{
    UpdateData(TRUE);
    if (m_formulaMode == static_cast<int>(m_pSymbol->formulaMode)) {
        return;
    }
    EnableGroups(false, true);
    CCompositePageRules::UseFormulaPerType({m_formulaMode, m_symbolName, m_formulaText, m_active}, *m_pSymbol);
    ShowComposite();
}

void CCompSymbolConfigPage::OnSymbolActive()
{
    UpdateData(TRUE);
    m_pSymbol->formulaActive = static_cast<std::uint32_t>(m_active);
    if (m_active == 0) {
        // The radio buttons stay usable until the page is shown again.
        EnableGroups(false, false);
    } else {
        // What was typed while the formulas were off is kept, not read over from the composite.
        CCompositePageRules::Write({m_formulaMode, m_symbolName, m_formulaText, m_active}, *m_pSymbol);
        ShowComposite();
    }
}

void CCompSymbolConfigPage::OnInsertSymbol()
{
    CCompSymbolSelectDlg::InsertIntoEdit(*this, IDC_FORMULA_TEXT, m_symbolNames, TRUE);
}

bool CCompSymbolConfigPage::SelectedKey(std::uint32_t& key) const
{
    HWND list = GetDlgItem(IDC_FORMULA_LIST);
    const int row = static_cast<int>(::SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row < 0) {
        return false;
    }
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    key = static_cast<std::uint32_t>(item.lParam);
    return true;
}

BOOL CCompSymbolConfigPage::EditFormulaDialog(CFormula* formula, std::uint32_t& priceType)
{
    CCompSymbolConfigDlg dialog(this);
    dialog.m_pSymbolNames = &m_symbolNames;
    dialog.m_pFormula = formula;
    dialog.m_priceType = priceType;
    dialog.m_usedPriceTypes = CCompositePageRules::UsedPriceTypes(*m_pSymbol, priceType);
    if (dialog.DoModal() != IDOK) {
        return FALSE;
    }
    priceType = dialog.m_priceType;
    return TRUE;
}

void CCompSymbolConfigPage::OnListButton(UINT id)
{
    const CCompositePageRules::FormulaEditor edit = [this](CFormula& formula, std::uint32_t& priceType) {
        return EditFormulaDialog(&formula, priceType) != FALSE;
    };
    std::uint32_t key = 0;
    const bool selected = SelectedKey(key);
    bool changed = false;
    if (id == IDC_ADD_FORMULA) {
        changed = CCompositePageRules::AddFormula(*m_pSymbol, edit);
    } else if (selected && id == IDC_COPY_FORMULA) {
        changed = CCompositePageRules::CopyFormula(*m_pSymbol, key, edit);
    } else if (selected && id == IDC_EDIT_FORMULA) {
        changed = CCompositePageRules::EditFormula(*m_pSymbol, key, edit);
    } else if (selected && id == IDC_DELETE_FORMULA) {
        changed = CCompositePageRules::DeleteFormula(*m_pSymbol, key);
    }
    if (changed) {
        ShowComposite();
    }
    ::SetFocus(GetDlgItem(IDC_FORMULA_LIST));
}

BOOL CCompSymbolConfigPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_FORMULA_LIST && header->code == NM_DBLCLK && m_pSymbol != nullptr) {
        OnListButton(IDC_EDIT_FORMULA);
        *result = 0;
        return TRUE;
    }
    return CPropertyPage::OnNotify(wParam, lParam, result);
}

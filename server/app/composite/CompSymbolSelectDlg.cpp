#include "server/app/composite/CompSymbolSelectDlg.h"

#include "server/app/composite/CompositeRes.h"
#include "server/app/composite/FormulaDialogRules.h"

#include <commctrl.h>

namespace {

HTREEITEM InsertNode(HWND tree, HTREEITEM parent, const std::string& text, LPARAM data)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

// The node's text and data; false for no node.
bool ReadNode(HWND tree, HTREEITEM node, std::string& text, LPARAM& data)
{
    if (node == nullptr) {
        return false;
    }
    char buffer[512] = {};
    TVITEMA item = {};
    item.mask = TVIF_TEXT | TVIF_PARAM;
    item.hItem = node;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    if (::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) == 0) {
        return false;
    }
    text = buffer;
    data = item.lParam;
    return true;
}

}  // namespace

CCompSymbolSelectDlg::CCompSymbolSelectDlg(CWnd* parent) : CDialog(IDD_COMP_SYMBOL_SELECT, parent) {}

BOOL CCompSymbolSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND tree = GetDlgItem(IDC_SYMBOL_TREE);
    const auto fields = CFormulaDialogRules::ChooserFields();
    if (m_pSymbolNames != nullptr) {
        for (const std::string& name : *m_pSymbolNames) {
            HTREEITEM symbol = InsertNode(tree, TVI_ROOT, name, -1);
            for (const auto& field : fields) {
                if (!m_symbolsOnly) {
                    InsertNode(tree, symbol, field.text, field.code);
                }
            }
        }
    }
    ::SendMessageA(tree, TVM_SORTCHILDREN, FALSE, reinterpret_cast<LPARAM>(TVI_ROOT));
    return TRUE;
}

void CCompSymbolSelectDlg::ChooseSelected()
{
    HWND tree = GetDlgItem(IDC_SYMBOL_TREE);
    const auto node = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    std::string text;
    LPARAM data = 0;
    if (!ReadNode(tree, node, text, data)) {
        return;
    }
    std::string parentText;
    LPARAM parentData = 0;
    const auto parent = reinterpret_cast<HTREEITEM>(
        ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(node)));
    ReadNode(tree, parent, parentText, parentData);
    const std::string chosen =
        CFormulaDialogRules::ChooserResult(m_symbolsOnly != FALSE, static_cast<std::int32_t>(data), text, parentText);
    if (!chosen.empty()) {
        m_result = chosen;
        EndDialog(IDOK);
    }
}

bool CCompSymbolSelectDlg::InsertIntoEdit(CDialog& owner, int editId, const std::vector<std::string>& names,
                                          BOOL symbolsOnly)
{
    HWND edit = owner.GetDlgItem(editId);
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    CCompSymbolSelectDlg chooser(&owner);
    chooser.m_pSymbolNames = &names;
    chooser.m_symbolsOnly = symbolsOnly;
    if (chooser.DoModal() != IDOK || chooser.m_result.empty()) {
        return false;
    }
    int caret = 0;
    const std::string text = CFormulaDialogRules::InsertText(owner.GetDlgItemText(editId), static_cast<int>(start),
                                                             static_cast<int>(end), chooser.m_result, caret);
    owner.SetDlgItemText(editId, text);
    owner.UpdateData(TRUE);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    return true;
}

void CCompSymbolSelectDlg::OnOK()
{
    ChooseSelected();
}

BOOL CCompSymbolSelectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_SYMBOL_TREE && header->code == NM_DBLCLK) {
        ChooseSelected();
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

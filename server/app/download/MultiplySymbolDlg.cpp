#include "server/app/download/MultiplySymbolDlg.h"

#include "framework/controls/HeaderFit.h"
#include "server/app/download/DownloadRes.h"

#include <commctrl.h>

CMultiplySymbolDlg::CMultiplySymbolDlg(CWnd* parent) : CDialog(IDD_MULTIPLY_SYMBOL, parent) {}

BOOL CMultiplySymbolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND list = List();
    ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < CSymbolChooserList::kColumns; ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<char*>(CSymbolChooserList::kColumnTitles[i]);
        ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    SetColumnWidths(-1);
    m_anchors.SetParent(m_hWnd);
    m_anchors.AddControl(IDOK, CControlPos::kAnchorBottom);
    m_anchors.AddControl(IDC_SELECT_ALL, CControlPos::kAnchorBottom);
    m_anchors.AddControl(IDCANCEL, CControlPos::kAnchorBottom | CControlPos::kAnchorRight);
    m_anchors.AddControl(IDC_SYMBOL_LIST, CControlPos::kAnchorLeft | CControlPos::kAnchorTop |
                                              CControlPos::kAnchorRight | CControlPos::kAnchorBottom);
    if (m_pDoc != nullptr) {
        m_rows.Load(*m_pDoc);
        ShowRows();
    }
    return TRUE;
}

void CMultiplySymbolDlg::SetColumnWidths(int adjust)
{
    RECT client = {};
    ::GetClientRect(List(), &client);
    const int width = (client.right - client.left) / CSymbolChooserList::kColumns + adjust;
    for (int i = 0; i < CSymbolChooserList::kColumns; ++i) {
        ::SendMessageA(List(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), width);
    }
    // An even share is too narrow for the longer titles ("Vendor exchange").
    CHeaderFit::FitColumns(List());
}

void CMultiplySymbolDlg::ShowRows()
{
    HWND list = List();
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const CSymbolChooserList::Row& row : m_rows.Rows()) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
        item.iItem = index;
        item.pszText = const_cast<char*>(row.texts[0].c_str());
        item.lParam = static_cast<LPARAM>(row.position);
        item.stateMask = LVIS_SELECTED;
        item.state = row.selected ? LVIS_SELECTED : 0;
        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < CSymbolChooserList::kColumns; ++column) {
            LVITEMA cell = {};
            cell.iSubItem = column;
            cell.pszText = const_cast<char*>(row.texts[column].c_str());
            ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
        }
        ++index;
    }
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void CMultiplySymbolDlg::ReadSelection()
{
    int index = 0;
    for (CSymbolChooserList::Row& row : m_rows.Rows()) {
        row.selected = (::SendMessageA(List(), LVM_GETITEMSTATE, static_cast<WPARAM>(index++), LVIS_SELECTED) &
                        LVIS_SELECTED) != 0;
    }
}

BOOL CMultiplySymbolDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_SYMBOL_LIST && header->code == LVN_COLUMNCLICK) {
        const auto* click = reinterpret_cast<const NMLISTVIEW*>(lParam);
        ReadSelection();
        m_rows.OnHeaderClick(click->iSubItem);
        ShowRows();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CMultiplySymbolDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    m_anchors.MoveControls();
    if (List() != nullptr) {
        SetColumnWidths(0);
    }
}

BOOL CMultiplySymbolDlg::OnButtonClicked(UINT id)
{
    if (id != IDC_SELECT_ALL) {
        return FALSE;
    }
    OnSelectAll();
    return TRUE;
}

void CMultiplySymbolDlg::OnSelectAll()
{
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_CUT;
    state.state = LVIS_SELECTED | LVIS_CUT;
    ::SendMessageA(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    ::SetFocus(List());
}

void CMultiplySymbolDlg::OnOK()
{
    ReadSelection();
    m_positions = m_rows.PickedPositions();
    EndDialog(IDOK);
}

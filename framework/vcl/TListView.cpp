#include "framework/vcl/TListView.h"

BOOL TListView::Create(HWND parent, UINT id, const RECT& rect, DWORD style, bool multiSelect, bool gridLines)
{
    DWORD s = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_SHOWSELALWAYS | style;
    if (!multiSelect) {
        s |= LVS_SINGLESEL;
    }
    if (!CreateControl(0, WC_LISTVIEWA, "", s, rect, parent, id)) {
        return FALSE;
    }
    DWORD ex = LVS_EX_FULLROWSELECT;
    if (gridLines) {
        ex |= LVS_EX_GRIDLINES;
    }
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
    return TRUE;
}

void TListView::AddColumn(const std::string& caption, int width)
{
    const int index = Header_GetItemCount(ListView_GetHeader(m_hWnd));
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(caption.c_str());
    column.cx = width;
    SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void TListView::SetItemCount(int count)
{
    SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count), LVSICF_NOSCROLL);
    Invalidate(FALSE);
}

int TListView::AddItem(const std::string& caption, int image)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = Count();
    item.pszText = const_cast<char*>(caption.c_str());
    item.iImage = image;
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void TListView::Clear() { SendMessage(LVM_DELETEALLITEMS); }

int TListView::Count() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

std::string TListView::ItemText(int row) const
{
    char buffer[512] = {};
    LVITEMA item = {};
    item.iSubItem = 0;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

int TListView::ItemImage(int row) const
{
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

std::vector<int> TListView::SelectedRows() const
{
    std::vector<int> rows;
    int row = -1;
    while ((row = static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0) {
        rows.push_back(row);
    }
    return rows;
}

void TListView::SelectRow(int row, bool selected)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED;
    item.state = selected ? LVIS_SELECTED : 0;
    SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void TListView::SelectAll() { SelectRow(-1, true); }

void TListView::ClearSelection() { SelectRow(-1, false); }

void TListView::SetMultiSelect(bool multi)
{
    LONG_PTR style = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    style = multi ? (style & ~LVS_SINGLESEL) : (style | LVS_SINGLESEL);
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, style);
}

void TListView::SetViewStyle(DWORD lvsView)
{
    LONG_PTR style = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, (style & ~LVS_TYPEMASK) | lvsView);
}

BOOL TListView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_NOTIFY) {
        return FALSE;
    }
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code != LVN_GETDISPINFOA || !GetCellText) {
        return FALSE;
    }
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    if (info->item.mask & LVIF_TEXT) {
        FCell = GetCellText(info->item.iItem, info->item.iSubItem);
        lstrcpynA(info->item.pszText, FCell.c_str(), info->item.cchTextMax);
    }
    *result = 0;
    return TRUE;
}

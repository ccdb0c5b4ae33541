#include "server/app/options/OptionsList.h"

#include "server/app/options/ListColumns.h"

#include <commctrl.h>

void COptionsList::AddColumns(const std::vector<std::pair<std::string, int>>& columns)
{
    ::SendMessageA(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client = {};
    ::GetClientRect(m_list, &client);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<char*>(columns[i].first.c_str());
        column.cx = FifthsColumnWidth(client.right - client.left, columns[i].second);
        ::SendMessageA(m_list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
}

void COptionsList::DeleteAllItems()
{
    ::SendMessageA(m_list, LVM_DELETEALLITEMS, 0, 0);
}

int COptionsList::AddRow(const std::vector<std::string>& texts, LPARAM data)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(::SendMessageA(m_list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = const_cast<char*>(texts.empty() ? "" : texts[0].c_str());
    item.lParam = data;
    const int index = static_cast<int>(::SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    for (std::size_t column = 1; index >= 0 && column < texts.size(); ++column) {
        LVITEMA cell = {};
        cell.iSubItem = static_cast<int>(column);
        cell.pszText = const_cast<char*>(texts[column].c_str());
        ::SendMessageA(m_list, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
    }
    return index;
}

void COptionsList::DeleteItem(int item)
{
    ::SendMessageA(m_list, LVM_DELETEITEM, static_cast<WPARAM>(item), 0);
}

int COptionsList::GetNextSelected(int after) const
{
    return static_cast<int>(::SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(after), LVNI_SELECTED));
}

std::string COptionsList::GetItemText(int item, int column) const
{
    char text[1024] = {};
    LVITEMA cell = {};
    cell.iSubItem = column;
    cell.pszText = text;
    cell.cchTextMax = sizeof text;
    ::SendMessageA(m_list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
    return text;
}

LPARAM COptionsList::GetItemData(int item) const
{
    LVITEMA cell = {};
    cell.mask = LVIF_PARAM;
    cell.iItem = item;
    ::SendMessageA(m_list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&cell));
    return cell.lParam;
}

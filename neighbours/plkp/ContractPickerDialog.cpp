#include "neighbours/plkp/ContractPickerDialog.h"

#include "neighbours/plkp/LookupAnswer.h"
#include "neighbours/plkp/PlkpRes.h"

#include <commctrl.h>

namespace {

struct Column {
    const char* title;
    int width;
};

constexpr Column kColumns[] = {{"Symbol", 60}, {"Type", 50},     {"Expiry", 80},   {"Strike", 60},
                               {"Right", 45},  {"Exchange", 80}, {"Currency", 60}, {"Local symbol", 100}};

}  // namespace

int CContractPickerDialog::Choose(HWND owner, int x, int y)
{
    m_x = x;
    m_y = y;
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    const INT_PTR result = ::DialogBoxParamA(m_module, MAKEINTRESOURCEA(IDD_SELECT_CONTRACT), owner, &DialogProc,
                                             reinterpret_cast<LPARAM>(this));
    return result >= 1 ? static_cast<int>(result - 1) : -1;
}

INT_PTR CALLBACK CContractPickerDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<CContractPickerDialog*>(lParam)->OnInit(dialog);
        return TRUE;
    }
    auto* self = reinterpret_cast<CContractPickerDialog*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    if (self == nullptr) {
        return FALSE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        self->End(dialog, LOWORD(wParam) == IDOK);
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_CONTRACTS && header->code == NM_DBLCLK) {
            self->End(dialog, true);
            return TRUE;
        }
    }
    return FALSE;
}

void CContractPickerDialog::OnInit(HWND dialog)
{
    const std::string heading = std::to_string(m_contracts.size()) + " contracts found for " + m_symbol + ":";
    ::SetDlgItemTextA(dialog, IDC_HEADING, heading.c_str());
    HWND list = ::GetDlgItem(dialog, IDC_CONTRACTS);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
        LVCOLUMNA entry = {};
        entry.mask = LVCF_TEXT | LVCF_WIDTH;
        entry.pszText = const_cast<char*>(kColumns[column].title);
        entry.cx = kColumns[column].width;
        ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&entry));
    }
    for (int row = 0; row < static_cast<int>(m_contracts.size()); ++row) {
        const std::vector<std::string> texts = CLookupAnswer::RowTexts(m_contracts[static_cast<std::size_t>(row)]);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char*>(texts[0].c_str());
        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < static_cast<int>(texts.size()); ++column) {
            item.iSubItem = column;
            item.pszText = const_cast<char*>(texts[static_cast<std::size_t>(column)].c_str());
            ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        }
    }
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SetFocus(list);
    Place(dialog);
}

void CContractPickerDialog::Place(HWND dialog) const
{
    RECT window;
    ::GetWindowRect(dialog, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    int left = m_x;
    int top = m_y;
    if (m_x == -1 && m_y == -1) {
        RECT area;
        HWND owner = ::GetWindow(dialog, GW_OWNER);
        if (owner == nullptr || !::GetWindowRect(owner, &area)) {
            ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        }
        left = area.left + (area.right - area.left - width) / 2;
        top = area.top + (area.bottom - area.top - height) / 2;
    }
    ::SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CContractPickerDialog::End(HWND dialog, bool take)
{
    int chosen = -1;
    if (take) {
        chosen = ListView_GetNextItem(::GetDlgItem(dialog, IDC_CONTRACTS), -1, LVNI_SELECTED);
    }
    ::EndDialog(dialog, chosen >= 0 ? chosen + 1 : 0);
}

// The socket header goes before windows.h, which the forms bring in.
#include <winsock2.h>

#include "lookup/forms/TfrmContractPicker.h"

#include "lookup/socket/TIBAPISocket.h"

namespace {

// The window's outer size; the controls are laid out in what the frame leaves of it.
constexpr int kWidth = 687;
constexpr int kHeight = 598;
constexpr int kFilterWidth = 150;
constexpr int kMargin = 8;

}  // namespace

TfrmContractPicker::TfrmContractPicker(TPickerMember member, TIBAPISocket& socket)
    : FPicker(TPickerKind::Of(member)), FSocket(socket)
{
}

BOOL TfrmContractPicker::Create()
{
    const TPickerKind& kind = FPicker.Kind();
    if (!CreateForm(kind.Title, kWidth, kHeight, true)) {
        return FALSE;
    }
    const SIZE client = ClientSize();
    const int buttonTop = client.cy - 36;
    // Filter lists share the left column, each under its label.
    const int count = static_cast<int>(kind.Filters.size());
    const int slot = (buttonTop - kMargin * 2) / count;
    for (int i = 0; i < count; ++i) {
        const int top = kMargin + i * slot;
        AddLabel(0, kind.Filters[static_cast<std::size_t>(i)].Label, kMargin, top, kFilterWidth, 16);
        auto list = std::make_unique<TListView>();
        const RECT rect = {kMargin, top + 18, kMargin + kFilterWidth, top + slot - 6};
        list->Create(m_hWnd, kIdFirstFilter + static_cast<UINT>(i), rect, LVS_REPORT | LVS_NOCOLUMNHEADER, true, false);
        list->AddColumn("", kFilterWidth - 24);
        FFilterLists.push_back(std::move(list));
    }
    const int listLeft = kMargin * 2 + kFilterWidth;
    AddLabel(0, "Contracts", listLeft, kMargin, 200, 16);
    const RECT listRect = {listLeft, kMargin + 18, client.cx - kMargin, buttonTop - kMargin};
    FListView.Create(m_hWnd, kIdList, listRect, LVS_REPORT | LVS_OWNERDATA, true, true);
    for (const TPickerColumn& column : kind.Columns) {
        FListView.AddColumn(column.Caption, column.Width);
    }
    FListView.GetCellText = [this](int row, int column) { return FPicker.CellText(row, column); };

    int x = kMargin;
    if (kind.HasClear) {
        AddButton(kIdClear, "Clear", x, buttonTop, 80, 26);
        x += 88;
    }
    if (kind.HasAdd) {
        AddButton(kIdAdd, "Add", x, buttonTop, 80, 26, kind.AddGivesOk ? mrOk : mrNone);
        x += 88;
    }
    if (kind.HasSelectAll) {
        AddButton(kIdSelectAll, "Select All", x, buttonTop, 80, 26);
    }
    AddButton(IDOK, "OK", client.cx - 2 * 88, buttonTop, 80, 26, mrOk, BS_DEFPUSHBUTTON);
    AddButton(IDCANCEL, "Cancel", client.cx - 88, buttonTop, 80, 26, mrCancel);
    TForm::SetTimer(kIdTimer, 100, [this] { TimerTimer(); });
    CenterWindow();
    return TRUE;
}

void TfrmContractPicker::SetMultiSelect(bool multi) { FListView.SetMultiSelect(multi || FPicker.Kind().AlwaysMultiSelect); }

int TfrmContractPicker::NewSymbol(const std::string& /*symbol*/, std::vector<TIbContract>& contractList,
                                  const std::string& secType)
{
    FPicker.NewSymbol(secType);
    for (auto& list : FFilterLists) {
        list->Clear();
    }
    ShowRows();
    if (!FPicker.Kind().LookupTitle.empty()) {
        SetWindowText(FPicker.Kind().LookupTitle);
    }
    EnableTimer(kIdTimer, true);
    const int result = ShowModal();
    EnableTimer(kIdTimer, false);
    FPicker.FormClosed();
    if (result == mrOk) {
        for (const TIbContract& c : FPicker.Picked(FListView.SelectedRows())) {
            contractList.push_back(c);
        }
    }
    return result;
}

void TfrmContractPicker::TimerTimer()
{
    EnableTimer(kIdTimer, false);
    std::vector<TIbContract>& list = FSocket.Lock("picker");
    try {
        FPicker.NoteTick(FPicker.AnyNew(list));
        if (FPicker.AnyNew(list)) {
            const std::vector<int> select = FPicker.TakeNew(list);
            ShowFilterCaptions();
            ShowRows();
            for (int row : select) {
                FListView.SelectRow(row, true);
            }
        }
    } catch (...) {
        // A failed tick ends quietly; the next one starts again.
    }
    FSocket.UnLock("picker");
    if (IsWindowVisible()) {
        EnableTimer(kIdTimer, true);
    }
}

void TfrmContractPicker::ShowFilterCaptions()
{
    FUpdatingFilters = true;
    const auto& filters = FPicker.Filters();
    for (std::size_t f = 0; f < filters.size() && f < FFilterLists.size(); ++f) {
        TListView& view = *FFilterLists[f];
        for (std::size_t i = static_cast<std::size_t>(view.Count()); i < filters[f].Captions.size(); ++i) {
            view.AddItem(filters[f].Captions[i]);
        }
    }
    FUpdatingFilters = false;
}

void TfrmContractPicker::ShowRows()
{
    FListView.SetItemCount(FPicker.RowCount());
    FListView.Invalidate(FALSE);
}

void TfrmContractPicker::FilterClick()
{
    for (std::size_t f = 0; f < FFilterLists.size(); ++f) {
        const std::vector<int> selected = FFilterLists[f]->SelectedRows();
        const std::size_t count = static_cast<std::size_t>(FFilterLists[f]->Count());
        for (std::size_t i = 0; i < count; ++i) {
            FPicker.SetFilterSelected(f, i, false);
        }
        for (int row : selected) {
            FPicker.SetFilterSelected(f, static_cast<std::size_t>(row), true);
        }
    }
    FPicker.Refilter();
    FListView.ClearSelection();
    ShowRows();
}

void TfrmContractPicker::OnButton(UINT id)
{
    switch (id) {
    case kIdClear:
        FUpdatingFilters = true;
        for (auto& list : FFilterLists) {
            list->ClearSelection();
        }
        FUpdatingFilters = false;
        FilterClick();
        break;
    case kIdSelectAll:
        FListView.SelectAll();
        ::SetFocus(FListView);
        FListView.Invalidate(FALSE);
        break;
    default:
        break;
    }
}

BOOL TfrmContractPicker::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const UINT id = static_cast<UINT>(header->idFrom);
    if (id == kIdList && header->code == NM_DBLCLK) {
        SetModalResult(mrOk);
        return TRUE;
    }
    if (id >= kIdFirstFilter && id < kIdFirstFilter + FFilterLists.size() && header->code == LVN_ITEMCHANGED &&
        !FUpdatingFilters) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED)) {
            FilterClick();
        }
        *result = 0;
        return TRUE;
    }
    return FALSE;
}

BOOL TfrmContractPicker::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Children pass WM_SETCURSOR up first, so this covers the whole form.
    if (message != WM_SETCURSOR || !FPicker.WaitCursor() || LOWORD(lParam) != HTCLIENT) {
        return FALSE;
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    *result = TRUE;
    return TRUE;
}

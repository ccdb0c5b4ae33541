// The socket header goes before windows.h, which the forms bring in.
#include <winsock2.h>

#include "lookup/forms/TfrmIbSecType.h"

#include "framework/vcl/TApplication.h"
#include "framework/vcl/TMemoryStream.h"
#include "lookup/forms/TSecTypeChoice.h"
#include "lookup/forms/TfrmContractPicker.h"
#include "lookup/socket/TIBAPISocket.h"

namespace {

// The window's outer size; the controls are laid out in what the frame leaves of it.
constexpr int kChooserWidth = 514;
constexpr int kChooserHeight = 364;

// One picture per type: a coloured tile with the type's first letters; the inactive half of
// the list (indices 0 to 7) in grey.
HBITMAP DrawImages(int size, const std::vector<TSecTypeChoice>& choices)
{
    const int count = static_cast<int>(choices.size()) * 2;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size * count, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all = {0, 0, size * count, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    static const COLORREF colours[] = {RGB(30, 110, 200), RGB(120, 60, 170), RGB(170, 110, 20), RGB(20, 150, 90),
                                       RGB(200, 60, 40),  RGB(200, 40, 130), RGB(40, 140, 40),  RGB(90, 90, 160)};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    for (int i = 0; i < count; ++i) {
        const int type = i % static_cast<int>(choices.size());
        const bool active = i >= TSecTypeChoice::kFirstActiveImage;
        HBRUSH brush = CreateSolidBrush(active ? colours[type] : RGB(170, 170, 170));
        RECT tile = {i * size + 1, 1, (i + 1) * size - 1, size - 1};
        FillRect(dc, &tile, brush);
        DeleteObject(brush);
        const std::string letters = choices[static_cast<std::size_t>(type)].SecType.substr(0, size >= 32 ? 3 : 1);
        DrawTextA(dc, letters.c_str(), -1, &tile, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

}  // namespace

TfrmIbSecType::TfrmIbSecType(TIBAPISocket& socket, std::function<TfrmContractPicker&(int member)> pickerFor,
                             std::string resultFile, UINT watchDogMs)
    : FSocket(socket), FPickerFor(std::move(pickerFor)), FResultFile(std::move(resultFile)), FWatchDogMs(watchDogMs)
{
}

TfrmIbSecType::~TfrmIbSecType()
{
    if (FBoldFont != nullptr) {
        DeleteObject(FBoldFont);
    }
}

void TfrmIbSecType::MakeImageLists()
{
    const auto& choices = TSecTypeChoice::All();
    const int count = static_cast<int>(choices.size()) * 2;
    FLargeImages = ImageList_Create(32, 32, ILC_COLOR24, count, 0);
    FSmallImages = ImageList_Create(16, 16, ILC_COLOR24, count, 0);
    for (auto [list, size] : {std::pair{FLargeImages, 32}, std::pair{FSmallImages, 16}}) {
        HBITMAP bitmap = DrawImages(size, choices);
        ImageList_Add(list, bitmap, nullptr);
        DeleteObject(bitmap);
    }
    FListView.SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(FLargeImages));
    FListView.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(FSmallImages));
}

BOOL TfrmIbSecType::Create()
{
    if (!CreateForm("Select a security type", kChooserWidth, kChooserHeight, true)) {
        return FALSE;
    }
    LOGFONTA font = {};
    GetObjectA(DefaultFont(), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    FBoldFont = CreateFontIndirectA(&font);
    const SIZE client = ClientSize();
    AddLabel(0, "Lookup for:", 10, 14, 70, 16);
    FLblSymbol = AddLabel(0, "", 82, 14, 250, 16, FBoldFont);
    AddButton(kIdReport, "List", client.cx - 110, 8, 50, 24, mrNone, BS_AUTORADIOBUTTON | BS_PUSHLIKE);
    HWND icons = AddButton(kIdIcons, "Icons", client.cx - 58, 8, 50, 24, mrNone, BS_AUTORADIOBUTTON | BS_PUSHLIKE);
    ::SendMessageA(icons, BM_SETCHECK, BST_CHECKED, 0);
    const RECT listRect = {10, 40, client.cx - 10, client.cy - 48};
    // Captions show in the report view only; the icon view shows the pictures.
    FListView.Create(m_hWnd, kIdList, listRect, LVS_ICON | LVS_AUTOARRANGE, false, false);
    FListView.AddColumn("Security type", 200);
    FListView.AddColumn("Exchange", 150);
    MakeImageLists();
    const auto& choices = TSecTypeChoice::All();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        FListView.AddItem("", TSecTypeChoice::kFirstActiveImage + static_cast<int>(i));
    }
    FBtnOk = AddButton(IDOK, "Ok", client.cx - 180, client.cy - 36, 80, 26, mrNone, BS_DEFPUSHBUTTON);
    AddButton(IDCANCEL, "Cancel", client.cx - 90, client.cy - 36, 80, 26);
    TForm::SetTimer(kIdWatchDog, FWatchDogMs, [] { TApplication::Terminate(); });
    return TRUE;
}

int TfrmIbSecType::Lookup(int x, int y, const std::string& symbol)
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT own = {};
    GetWindowRect(&own);
    const TWindowRect place = PlaceChooser(x, y, own.right - own.left, own.bottom - own.top,
                                           {work.left, work.top, work.right - work.left, work.bottom - work.top});
    MoveWindow(place.Left, place.Top, place.Width, place.Height);
    Symbol = symbol;
    FNewContractList.clear();
    ::SetWindowTextA(FLblSymbol, symbol.c_str());
    ::EnableWindow(FBtnOk, FALSE);
    EnableTimer(kIdWatchDog, true);
    ShowModal();
    EnableTimer(kIdWatchDog, false);
    return 0;
}

void TfrmIbSecType::Choose()
{
    const std::vector<int> rows = FListView.SelectedRows();
    if (rows.empty()) {
        return;
    }
    const TSecTypeChoice* choice = TSecTypeChoice::ForImage(FListView.ItemImage(rows.front()));
    if (choice == nullptr) {
        TApplication::Terminate();
        return;
    }
    FSocket.SymbolLookup(Symbol, choice->SecType);
    ShowWindow(SW_HIDE);
    TfrmContractPicker& picker = FPickerFor(static_cast<int>(choice->Picker));
    if (picker.NewSymbol(Symbol, FNewContractList, choice->SecType) == mrOk) {
        SaveContractList();
    } else {
        TApplication::Terminate();
    }
    SetModalResult(mrOk);
}

void TfrmIbSecType::SaveContractList()
{
    TMemoryStream stream;
    for (const TIbContract& c : FNewContractList) {
        c.SaveToStream(stream);
    }
    stream.SaveToFile(FResultFile);  // a file that cannot be written is simply missing
    TApplication::Terminate();
}

void TfrmIbSecType::OnButton(UINT id)
{
    switch (id) {
    case IDOK:
        Choose();
        break;
    case IDCANCEL:
        SetModalResult(mrCancel);
        TApplication::Terminate();
        break;
    case kIdReport:
    case kIdIcons: {
        const bool report = id == kIdReport;
        FListView.SetViewStyle(report ? LVS_REPORT : LVS_ICON);
        const auto& choices = TSecTypeChoice::All();
        for (int i = 0; i < FListView.Count(); ++i) {
            const std::string caption = report ? choices[static_cast<std::size_t>(i)].Caption : "";
            LVITEMA item = {};
            item.iSubItem = 0;
            item.pszText = const_cast<char*>(caption.c_str());
            FListView.SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        }
        break;
    }
    default:
        break;
    }
}

void TfrmIbSecType::OnClose()
{
    SetModalResult(mrCancel);
    TApplication::Terminate();
}

BOOL TfrmIbSecType::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != kIdList) {
        return FALSE;
    }
    switch (header->code) {
    case LVN_ITEMCHANGING: {
        // Items shown with an inactive picture cannot be chosen.
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        const bool selecting = (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED);
        *result = selecting && change->iItem >= 0 && !TSecTypeChoice::Selectable(FListView.ItemImage(change->iItem));
        return TRUE;
    }
    case LVN_ITEMCHANGED:
        ::EnableWindow(FBtnOk, !FListView.SelectedRows().empty());
        return TRUE;
    case NM_DBLCLK:
        Choose();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL TfrmIbSecType::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Over an item the cursor tells whether it can be chosen: a hand, or "no" for an item
    // shown with an inactive picture.
    if (message != WM_SETCURSOR || reinterpret_cast<HWND>(wParam) != FListView.m_hWnd) {
        return FALSE;
    }
    LVHITTESTINFO hit = {};
    GetCursorPos(&hit.pt);
    ScreenToClient(FListView, &hit.pt);
    const int item = static_cast<int>(FListView.SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (item < 0 || !(hit.flags & LVHT_ONITEM)) {
        return FALSE;
    }
    SetCursor(LoadCursor(nullptr, TSecTypeChoice::Selectable(FListView.ItemImage(item)) ? IDC_HAND : IDC_NO));
    *result = TRUE;
    return TRUE;
}

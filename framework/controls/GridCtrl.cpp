#include "framework/controls/GridCtrl.h"

#include "framework/controls/ColumnFit.h"
#include "framework/controls/HeaderFit.h"

#include <algorithm>

namespace {

const UINT kListId = 1;

int ListAlignment(UINT drawTextFormat)
{
    if (drawTextFormat & DT_RIGHT) {
        return LVCFMT_RIGHT;
    }
    if (drawTextFormat & DT_CENTER) {
        return LVCFMT_CENTER;
    }
    return LVCFMT_LEFT;
}

int HeaderAlignment(UINT drawTextFormat)
{
    if (drawTextFormat & DT_RIGHT) {
        return HDF_RIGHT;
    }
    if (drawTextFormat & DT_CENTER) {
        return HDF_CENTER;
    }
    return HDF_LEFT;
}

}  // namespace

CGridCtrl::CGridCtrl()
    : m_rowColors{RGB(0xDC, 0xF0, 0xDC), ::GetSysColor(COLOR_WINDOW)}, m_textColor(::GetSysColor(COLOR_WINDOWTEXT)),
      m_font(nullptr)
{
}

CGridCtrl::~CGridCtrl()
{
    DestroyWindow();
    if (m_font != nullptr) {
        ::DeleteObject(m_font);
    }
}

BOOL CGridCtrl::Create(const RECT& rect, HWND parent, UINT id, DWORD listStyle)
{
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    if (!CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id)) {
        return FALSE;
    }
    RECT client = {};
    GetClientRect(&client);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS |
                        LVS_SINGLESEL | listStyle;
    if (!m_list.CreateControl(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", style, client, m_hWnd, kListId)) {
        DestroyWindow();
        return FALSE;
    }
    const DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER;
    m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    m_list.SendMessage(LVM_SETTEXTCOLOR, 0, m_textColor);
    return TRUE;
}

int CGridCtrl::AddColumn(const std::string& header, int width, UINT headerFormat, UINT cellFormat)
{
    const int index = GetColumnCount();
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    // The first column of a list view is always left-aligned; its header follows its own format.
    column.fmt = ListAlignment(cellFormat);
    column.cx = width;
    column.pszText = const_cast<char*>(header.c_str());
    column.iSubItem = index;
    if (m_list.SendMessage(LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column)) != index) {
        return -1;
    }
    m_columns.push_back(Column{headerFormat, cellFormat, kSortNone, width});
    ApplySortMark(index);
    FitColumn(index, false);
    return index;
}

void CGridCtrl::SetRowCount(int rows)
{
    const bool changed = std::max(rows, 0) != GetRowCount();
    m_list.SendMessage(LVM_SETITEMCOUNT, std::max(rows, 0), LVSICF_NOSCROLL);
    // New rows may hold wider texts than those measured so far.
    if (changed) {
        FitColumns(false);
    }
    RedrawAll();
}

int CGridCtrl::GetRowCount() const
{
    return static_cast<int>(m_list.SendMessage(LVM_GETITEMCOUNT));
}

int CGridCtrl::GetCurRow() const
{
    return static_cast<int>(m_list.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CGridCtrl::SetCurRow(int row)
{
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (row < 0 || row >= GetRowCount()) {
        state.state = 0;
        m_list.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
        return;
    }
    m_list.SendMessage(LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
    m_list.SendMessage(LVM_ENSUREVISIBLE, row, FALSE);
}

int CGridCtrl::GetSortMark(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_columns[column].sortMark : kSortNone;
}

void CGridCtrl::SetSortMark(int column, int mark)
{
    if (column < 0 || column >= GetColumnCount()) {
        return;
    }
    m_columns[column].sortMark = mark;
    ApplySortMark(column);
    FitColumn(column, false);
}

void CGridCtrl::ApplySortMark(int column)
{
    HWND header = reinterpret_cast<HWND>(m_list.SendMessage(LVM_GETHEADER));
    if (header == nullptr) {
        return;
    }
    HDITEMA item = {};
    item.mask = HDI_FORMAT;
    if (!::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item))) {
        return;
    }
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN | HDF_JUSTIFYMASK);
    item.fmt |= HeaderAlignment(m_columns[column].headerFormat) | HDF_STRING;
    if (m_columns[column].sortMark == kSortMarkDown) {
        item.fmt |= HDF_SORTDOWN;
    } else if (m_columns[column].sortMark == kSortMarkUp) {
        item.fmt |= HDF_SORTUP;
    }
    ::SendMessageA(header, HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&item));
}

void CGridCtrl::SetRowColors(COLORREF first, COLORREF second)
{
    m_rowColors[0] = first;
    m_rowColors[1] = second;
    RedrawAll();
}

void CGridCtrl::SetGridFont(const LOGFONTA& font)
{
    HFONT created = ::CreateFontIndirectA(&font);
    if (created == nullptr) {
        return;
    }
    m_list.SetFont(created, TRUE);
    if (m_font != nullptr) {
        ::DeleteObject(m_font);
    }
    m_font = created;
    // Every text takes another width in the new font: each column fits it again, narrower too.
    FitColumns(true);
}

void CGridCtrl::FitColumns(bool fontChanged)
{
    for (int column = 0; column < GetColumnCount(); ++column) {
        FitColumn(column, fontChanged);
    }
}

void CGridCtrl::FitColumn(int column, bool fontChanged)
{
    HWND list = m_list.m_hWnd;
    CColumnFit fit(m_columns[column].baseWidth, CHeaderFit::Margins());
    fit.Header(CHeaderFit::TextWidth(list, GetHeaderText(column)),
               m_columns[column].sortMark != kSortNone ? CHeaderFit::MarkWidth(list) : 0);
    const CColumnFit::SRows rows =
        CColumnFit::MeasuredRows(static_cast<int>(m_list.SendMessage(LVM_GETTOPINDEX)),
                                 static_cast<int>(m_list.SendMessage(LVM_GETCOUNTPERPAGE)), GetRowCount());
    for (int row = rows.first; row < rows.first + rows.count; ++row) {
        fit.Cell(CHeaderFit::TextWidth(list, GetCellText(column, row)));
    }
    const int current = static_cast<int>(m_list.SendMessage(LVM_GETCOLUMNWIDTH, column));
    const int width = fontChanged ? fit.Width() : fit.Widened(current);
    if (width != current) {
        m_list.SendMessage(LVM_SETCOLUMNWIDTH, column, width);
    }
}

BOOL CGridCtrl::GetGridFont(LOGFONTA* font) const
{
    HFONT current = m_font != nullptr ? m_font : m_list.GetFont();
    if (current == nullptr) {
        current = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }
    return ::GetObjectA(current, sizeof *font, font) == sizeof *font;
}

void CGridCtrl::SetTextColor(COLORREF color)
{
    m_textColor = color;
    m_list.SendMessage(LVM_SETTEXTCOLOR, 0, color);
    RedrawAll();
}

void CGridCtrl::RedrawAll()
{
    if (m_list.m_hWnd != nullptr) {
        ::InvalidateRect(m_list.m_hWnd, nullptr, FALSE);
    }
}

std::string CGridCtrl::GetCellText(int, int)
{
    return std::string();
}

int CGridCtrl::GetRowStyle(int)
{
    return 1;
}

void CGridCtrl::OnHeaderClick(int) {}

void CGridCtrl::OnGridKeyDown(UINT) {}

void CGridCtrl::OnGridDblClick(int) {}

void CGridCtrl::OnSize(UINT, int cx, int cy)
{
    if (m_list.m_hWnd != nullptr) {
        m_list.MoveWindow(0, 0, cx, cy);
    }
}

BOOL CGridCtrl::OnMessage(UINT message, WPARAM, LPARAM, LRESULT* result)
{
    if (message == WM_SETFOCUS && m_list.m_hWnd != nullptr) {
        ::SetFocus(m_list.m_hWnd);
        *result = 0;
        return TRUE;
    }
    return FALSE;
}

BOOL CGridCtrl::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->hwndFrom != m_list.m_hWnd) {
        return FALSE;
    }
    switch (header->code) {
    case LVN_GETDISPINFOA:
        FillDisplayInfo(reinterpret_cast<NMLVDISPINFOA*>(lParam)->item);
        *result = 0;
        return TRUE;
    case LVN_GETDISPINFOW:
        FillDisplayInfo(reinterpret_cast<NMLVDISPINFOW*>(lParam)->item);
        *result = 0;
        return TRUE;
    case NM_CUSTOMDRAW:
        *result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        return TRUE;
    case LVN_COLUMNCLICK:
        OnHeaderClick(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem);
        *result = 0;
        return TRUE;
    case LVN_KEYDOWN:
        OnGridKeyDown(reinterpret_cast<NMLVKEYDOWN*>(lParam)->wVKey);
        *result = 0;
        return TRUE;
    case NM_DBLCLK:
        OnGridDblClick(reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem);
        *result = 0;
        return TRUE;
    default:
        return FALSE;
    }
}

void CGridCtrl::FillDisplayInfo(LVITEMA& item)
{
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0) {
        return;
    }
    // The text is made for this one call and copied into the list view's own buffer.
    const std::string text = GetCellText(item.iSubItem, item.iItem);
    const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
    text.copy(item.pszText, length);
    item.pszText[length] = '\0';
}

void CGridCtrl::FillDisplayInfo(LVITEMW& item)
{
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0) {
        return;
    }
    const std::string text = GetCellText(item.iSubItem, item.iItem);
    std::wstring wide(text.size(), L'\0');
    const int converted =
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()));
    const size_t length = std::min(static_cast<size_t>(std::max(converted, 0)), static_cast<size_t>(item.cchTextMax - 1));
    wide.copy(item.pszText, length);
    item.pszText[length] = L'\0';
}

LRESULT CGridCtrl::OnCustomDraw(NMLVCUSTOMDRAW* draw)
{
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        draw->clrTextBk = m_rowColors[GetRowStyle(row) == 0 ? 0 : 1];
        draw->clrText = m_textColor;
        return CDRF_DODEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

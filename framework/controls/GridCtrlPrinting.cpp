// The grid on paper: the columns and rows as they show, with page breaks (CGridPrintLayout).
#include "framework/controls/GridCtrl.h"

#include "framework/controls/HeaderFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Space between a cell's edge and its text, in screen pixels; and the extra height of a line
// over its text, as the list view leaves it.
constexpr int kCellPadding = 3;
constexpr int kLinePadding = 4;
const COLORREF kHeaderColor = RGB(0xE0, 0xE0, 0xE0);
const COLORREF kRuleColor = RGB(0xA0, 0xA0, 0xA0);

int Scaled(int pixels, double scale)
{
    return static_cast<int>(std::lround(pixels * scale));
}

}  // namespace

std::string CGridCtrl::GetHeaderText(int column) const
{
    return CHeaderFit::HeaderText(m_list.m_hWnd, column);
}

CGridPrintLayout CGridCtrl::GetPrintLayout(const RECT& page, int printerDpi) const
{
    std::vector<int> widths;
    for (int column = 0; column < GetColumnCount(); ++column) {
        widths.push_back(static_cast<int>(m_list.SendMessage(LVM_GETCOLUMNWIDTH, column)));
    }
    LOGFONTA font = {};
    GetGridFont(&font);
    HDC screen = ::GetDC(m_list.m_hWnd);
    HFONT measured = ::CreateFontIndirectA(&font);
    HGDIOBJ previous = ::SelectObject(screen, measured);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(screen, &metrics);
    ::SelectObject(screen, previous);
    ::DeleteObject(measured);
    const int screenDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(m_list.m_hWnd, screen);
    const int rowHeight = metrics.tmHeight + metrics.tmExternalLeading + kLinePadding;
    return CGridPrintLayout(widths, rowHeight, GetRowCount(), screenDpi, page.right - page.left,
                            page.bottom - page.top, printerDpi);
}

void CGridCtrl::PrintPage(HDC dc, const RECT& page, const CGridPrintLayout& layout, int pageIndex)
{
    LOGFONTA font = {};
    GetGridFont(&font);
    font.lfHeight = Scaled(font.lfHeight, layout.Scale());
    font.lfWidth = Scaled(font.lfWidth, layout.Scale());
    HFONT printed = ::CreateFontIndirectA(&font);
    HGDIOBJ previousFont = ::SelectObject(dc, printed);
    HPEN rule = ::CreatePen(PS_SOLID, std::max(1, Scaled(1, layout.Scale() / 2)), kRuleColor);
    HGDIOBJ previousPen = ::SelectObject(dc, rule);
    ::SetBkMode(dc, TRANSPARENT);

    RECT line = {page.left, page.top, page.left + (layout.ColumnCount() > 0
                                                       ? layout.ColumnLeft(layout.ColumnCount() - 1) +
                                                             layout.ColumnWidth(layout.ColumnCount() - 1)
                                                       : 0),
                 page.top + layout.RowHeight()};
    PrintLine(dc, line, layout, -1);
    // Rows the list lost since the layout was made (a preview stays open) are left out.
    const int rows = GetRowCount();
    for (int i = 0; i < layout.RowsOnPage(pageIndex); ++i) {
        const int row = layout.FirstRow(pageIndex) + i;
        if (row >= rows) {
            break;
        }
        ::OffsetRect(&line, 0, layout.RowHeight());
        PrintLine(dc, line, layout, row);
    }

    ::SelectObject(dc, previousPen);
    ::DeleteObject(rule);
    ::SelectObject(dc, previousFont);
    ::DeleteObject(printed);
}

// One line of the page: the header (row -1) or a data row, with its background, its cells'
// texts in their formats, and the rules around its cells.
void CGridCtrl::PrintLine(HDC dc, const RECT& line, const CGridPrintLayout& layout, int row)
{
    const bool header = row < 0;
    const COLORREF background = header ? kHeaderColor : m_rowColors[GetRowStyle(row) == 0 ? 0 : 1];
    HBRUSH brush = ::CreateSolidBrush(background);
    ::FillRect(dc, &line, brush);
    ::DeleteObject(brush);
    ::SetTextColor(dc, header ? RGB(0, 0, 0) : m_textColor);
    const int padding = Scaled(kCellPadding, layout.Scale());
    for (int column = 0; column < layout.ColumnCount() && column < GetColumnCount(); ++column) {
        const int left = line.left + layout.ColumnLeft(column);
        RECT cell = {left + padding, line.top, left + layout.ColumnWidth(column) - padding, line.bottom};
        const std::string text = header ? GetHeaderText(column) : GetCellText(column, row);
        const UINT format = (header ? m_columns[column].headerFormat : m_columns[column].cellFormat) | DT_SINGLELINE |
                            DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER;
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &cell, format);
        ::MoveToEx(dc, left, line.top, nullptr);
        ::LineTo(dc, left, line.bottom);
    }
    ::MoveToEx(dc, line.right, line.top, nullptr);
    ::LineTo(dc, line.right, line.bottom);
    if (header) {
        ::MoveToEx(dc, line.left, line.top, nullptr);
        ::LineTo(dc, line.right, line.top);
    }
    ::MoveToEx(dc, line.left, line.bottom, nullptr);
    ::LineTo(dc, line.right + 1, line.bottom);
}

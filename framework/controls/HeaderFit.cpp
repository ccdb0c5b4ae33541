#include "framework/controls/HeaderFit.h"

#include "framework/controls/ColumnFit.h"

#include <commctrl.h>

int CHeaderFit::Margins()
{
    return 2 * 3 * ::GetSystemMetrics(SM_CXEDGE);
}

int CHeaderFit::MarkWidth(HWND list)
{
    HDC dc = ::GetDC(list);
    if (dc == nullptr) {
        return 0;
    }
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(list, WM_GETFONT, 0, 0));
    HGDIOBJ previous = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, previous);
    ::ReleaseDC(list, dc);
    return metrics.tmHeight + Margins() / 2;
}

int CHeaderFit::TextWidth(HWND list, const std::string& text)
{
    if (text.empty()) {
        return 0;
    }
    return static_cast<int>(::SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

std::string CHeaderFit::HeaderText(HWND list, int column)
{
    char text[256] = {};
    LVCOLUMNA item = {};
    item.mask = LVCF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (!::SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&item))) {
        return std::string();
    }
    return text;
}

void CHeaderFit::FitColumns(HWND list)
{
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int count = header != nullptr ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int column = 0; column < count; ++column) {
        const int current = static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
        CColumnFit fit(current, Margins());
        fit.Header(TextWidth(list, HeaderText(list, column)), 0);
        if (fit.Width() != current) {
            ::SendMessageA(list, LVM_SETCOLUMNWIDTH, column, fit.Width());
        }
    }
}

#include "framework/controls/HeaderFit.h"

#include <commctrl.h>

#include <string>

void CHeaderFit::FitColumn(HWND list, int column, bool sortMark)
{
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    char text[256] = {};
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (header == nullptr || !::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item))) {
        return;
    }
    HDC dc = ::GetDC(header);
    if (dc == nullptr) {
        return;
    }
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(header, WM_GETFONT, 0, 0));
    HGDIOBJ previous = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    SIZE extent = {};
    ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::string(text).size()), &extent);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, previous);
    ::ReleaseDC(header, dc);
    // The header keeps a margin of three edges on either side of its text; a sort mark takes
    // about a line's height beside it.
    const int margins = 2 * 3 * ::GetSystemMetrics(SM_CXEDGE);
    const int mark = sortMark ? metrics.tmHeight + margins / 2 : 0;
    const int needed = extent.cx + margins + mark;
    if (static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0)) < needed) {
        ::SendMessageA(list, LVM_SETCOLUMNWIDTH, column, needed);
    }
}

void CHeaderFit::FitColumns(HWND list)
{
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int count = header != nullptr ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int column = 0; column < count; ++column) {
        FitColumn(list, column);
    }
}

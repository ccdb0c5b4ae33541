#pragma once

#include <windows.h>

#include <algorithm>

// One print job or preview as the view that prints sees it: the pages asked for, the page
// being drawn and where on it. A view sizes what it draws from the printer's resolution given
// here, never from the drawing context: the preview draws into a recording whose own
// resolution is not the printer's.
class CPrintInfo {
public:
    static constexpr UINT kNoLimit = 0xFFFF;

    // The first and last page the user asked for (from 1).
    UINT m_nFromPage = 1;
    UINT m_nToPage = kNoLimit;
    // The page being drawn (from 1).
    UINT m_nCurPage = 1;
    // The printable area of the page in the printer's device units, origin at its top left.
    RECT m_rectDraw = {};
    int m_nLogPixelsX = 0;
    int m_nLogPixelsY = 0;

    // Set by the view once it knows how many pages it has.
    void SetMaxPage(UINT pages) { m_nMaxPage = std::max<UINT>(pages, 1); }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The last page to print: the one asked for, or the view's last.
    UINT GetLastPage() const { return std::min(m_nToPage, m_nMaxPage); }

    // Area and resolution from the printer's context.
    void ReadPrinter(HDC printer)
    {
        m_rectDraw = RECT{0, 0, ::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES)};
        m_nLogPixelsX = ::GetDeviceCaps(printer, LOGPIXELSX);
        m_nLogPixelsY = ::GetDeviceCaps(printer, LOGPIXELSY);
    }

private:
    UINT m_nMaxPage = kNoLimit;
};

#pragma once

#include <windows.h>

#include <commdlg.h>

class CWnd;

// The font chooser: starts from a LOGFONT and a colour, and gives both back after OK.
class CFontDialog {
public:
    explicit CFontDialog(const LOGFONTA* initial = nullptr, DWORD flags = CF_SCREENFONTS | CF_EFFECTS,
                         CWnd* parent = nullptr);

    // IDOK or IDCANCEL.
    virtual INT_PTR DoModal();

    void GetCurrentFont(LOGFONTA* font) const { *font = m_logFont; }
    COLORREF GetColor() const { return m_cf.rgbColors; }

    CHOOSEFONTA m_cf;
    LOGFONTA m_logFont;

private:
    HWND m_parent;
};

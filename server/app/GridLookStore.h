#pragma once

#include <windows.h>

// The grids' font and text colour as the user chose them: binary values "gridFont" (a 60-byte
// LOGFONT) and "textColor" (a 4-byte colour) under the server's Options key. A value of the
// wrong size counts as missing, so a damaged value never reaches the grids.
class CGridLookStore {
public:
    bool ReadFont(LOGFONTA& font) const;
    bool ReadTextColor(COLORREF& color) const;
    // Creates the key when it is missing; false when either value could not be written.
    bool Write(const LOGFONTA& font, COLORREF color) const;

    static constexpr DWORD kFontSize = 60;
    static constexpr DWORD kColorSize = 4;
};

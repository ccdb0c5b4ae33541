#pragma once

#include <windows.h>

// A memory device context the size of a window's client area: everything is drawn into it and
// copied to the window in one go when it ends, so a repaint never flickers.
class CMemoryDC {
public:
    CMemoryDC(HDC target, const RECT& client);
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    operator HDC() const { return m_dc; }

private:
    HDC m_target;
    RECT m_client;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_oldBitmap;
};

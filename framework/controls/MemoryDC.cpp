#include "framework/controls/MemoryDC.h"

CMemoryDC::CMemoryDC(HDC target, const RECT& client)
    : m_target(target), m_client(client), m_dc(::CreateCompatibleDC(target)),
      m_bitmap(::CreateCompatibleBitmap(target, client.right > 0 ? client.right : 1,
                                        client.bottom > 0 ? client.bottom : 1)),
      m_oldBitmap(::SelectObject(m_dc, m_bitmap))
{
}

CMemoryDC::~CMemoryDC()
{
    ::BitBlt(m_target, 0, 0, m_client.right, m_client.bottom, m_dc, 0, 0, SRCCOPY);
    ::SelectObject(m_dc, m_oldBitmap);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

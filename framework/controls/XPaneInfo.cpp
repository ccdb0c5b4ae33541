#include "framework/controls/XPaneInfo.h"

#include <commctrl.h>

XPaneInfo::XPaneInfo() : font{}, m_progress(nullptr)
{
    Reset();
}

XPaneInfo::XPaneInfo(const XPaneInfo& other) : controls::PaneDescription(other), font(other.font), m_progress(nullptr)
{
}

XPaneInfo& XPaneInfo::operator=(const XPaneInfo& other)
{
    if (this != &other) {
        DestroyProgressCtrl();
        controls::PaneDescription::operator=(other);
        font = other.font;
    }
    return *this;
}

XPaneInfo::~XPaneInfo()
{
    DestroyProgressCtrl();
}

void XPaneInfo::Reset()
{
    DestroyProgressCtrl();
    PaneDescription::Reset(SystemColors{::GetSysColor(COLOR_MENU), ::GetSysColor(COLOR_WINDOWTEXT)});
    font = LOGFONTA{};
    ::GetObjectA(::GetStockObject(ANSI_VAR_FONT), sizeof font, &font);
}

BOOL XPaneInfo::CreateProgressCtrl(HWND bar, BOOL smooth)
{
    if (m_progress != nullptr) {
        return TRUE;
    }
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&init);
    m_progress = ::CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE | (smooth ? PBS_SMOOTH : 0), 0, 0, 0, 0,
                                   bar, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    return m_progress != nullptr;
}

void XPaneInfo::DestroyProgressCtrl()
{
    if (m_progress != nullptr) {
        ::DestroyWindow(m_progress);
        m_progress = nullptr;
    }
}

// The main frame's windows as the collection engine shows its state in them. The engine makes
// the decisions; these only reach the bars, the tray and the views.
// Winsock, which the engine's feed and server threads use, must come before the first windows.h.
#include "server/app/FrameEngine.h"
#include "server/app/MainFrame.h"

#include "framework/afx/MessageBox.h"
#include "server/app/res/resource.h"
#include "server/app/views/ZorvCompQuotesView.h"
#include "server/app/views/ZorvQuotesView.h"
#include "server/symbols/document/QuoriantRTDoc.h"

std::uintptr_t CMainFrame::WindowValue()
{
    return reinterpret_cast<std::uintptr_t>(m_hWnd);
}

CQuoriantRTDoc* CMainFrame::ActiveDocument()
{
    return GetZorvDocument();
}

void CMainFrame::SetPaneText(int bar, int pane, const std::string& text)
{
    StatusBar(bar).SetPaneText(pane, text);
}

void CMainFrame::SetPaneLook(int bar, int pane, const CStatusPanes::SLook& look)
{
    XStatusBar& status = StatusBar(bar);
    status.SetPaneText(pane, look.text);
    status.SetPaneTextColor(pane, look.textColor);
    status.SetPaneBackColor(pane, look.backColor);
}

void CMainFrame::ShowConnected(bool connected, const std::string& tooltip)
{
    EnableTrayCollectionItems(connected);
    m_trayIcon.SetIcon(connected ? m_hIconConnected : m_hIconDisconnected);
    m_trayIcon.SetTooltipText(tooltip);
}

// The tray's "Start data collection" and "Stop data collection" (items 4 and 5) are offered
// while connected only.
void CMainFrame::EnableTrayCollectionItems(bool enable)
{
    for (UINT item : {kTrayStartItem, kTrayStopItem}) {
        m_trayIcon.EnableMenuItem(item, enable);
    }
}

void CMainFrame::EnableConfiguration(bool enable)
{
    if (HMENU system = ::GetSystemMenu(m_hWnd, FALSE)) {
        ::EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    }
    EnableMenuBar(enable);
    for (CToolBar* bar : {&m_wndToolBar, &m_wndSymbolBar, &m_wndTemplateBar}) {
        bar->EnableWindow(enable ? TRUE : FALSE);
    }
}

void CMainFrame::EnableAfterServersStart()
{
    EnableAfterStart();
}

void CMainFrame::HideToTray()
{
    ShowWindow(SW_HIDE);
}

bool CMainFrame::IsVisible()
{
    return ::IsWindowVisible(m_hWnd) != FALSE;
}

void CMainFrame::RefreshQuoteViews()
{
    if (m_quotesView != nullptr) {
        m_quotesView->RefreshView();
    }
    if (m_compositeView != nullptr) {
        m_compositeView->RefreshView();
    }
}

void CMainFrame::PressCollectionButton(unsigned commandId)
{
    m_wndCollectionBar.SetCheckGroup(ID_START_COLLECTION, ID_STOP_COLLECTION, commandId);
}

void CMainFrame::MessageBox(const std::string& text)
{
    AfxMessageBox(text);
}


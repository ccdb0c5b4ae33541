// Winsock, which the engine's feed and server threads use, must come before the first windows.h.
#include "server/app/FrameEngine.h"
#include "server/app/MainFrame.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/WinApp.h"
#include "server/app/GridLookStore.h"
#include "server/app/QuoriantRTApp.h"
#include "server/app/dialogs/SplashWnd.h"
#include "server/app/frame/MainFrameGeometry.h"
#include "server/app/frame/OutlookBarItems.h"
#include "server/app/frame/ViewChrome.h"
#include "server/app/res/resource.h"
#include "server/app/views/ZorvCollectionTemplatesView.h"
#include "server/app/views/ZorvCompQuotesView.h"
#include "server/app/views/ZorvQuotesView.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <windowsx.h>

namespace {

const UINT kTaskbarMessage = ::RegisterWindowMessageA("TASKBARMESSAGE");
// The feed thread's announcements of new records in its channel.
const UINT kFeedToMainMessage = ::RegisterWindowMessageA("FEEDTOMAINMESSAGE");

// Child ids of the bars; the splitter is the frame's client pane.
enum : UINT {
    kFileBarId = AFX_IDW_TOOLBAR,
    kCollectionBarId,
    kSymbolBarId,
    kCompositeBarId,
    kTemplateBarId,
    kOutBarId = 1,
};

constexpr UINT kPaneModeKeys = 0x100001;
constexpr UINT kPaneModeStatus = 0x100000;

EViewKind KindOf(int viewId)
{
    switch (viewId) {
    case CMainFrame::kTemplatesView:
        return EViewKind::templates;
    case CMainFrame::kCompositeView:
        return EViewKind::composite;
    default:
        return EViewKind::quotes;
    }
}

}  // namespace

CMainFrame::CMainFrame()
{
    HINSTANCE module = AfxGetInstanceHandle();
    m_hIconDisconnected = ::LoadIconA(module, MAKEINTRESOURCEA(IDI_DISCONNECTED));
    m_hIconConnected = ::LoadIconA(module, MAKEINTRESOURCEA(IDI_CONNECTED));
    AddFrameCommands();
}

CMainFrame::~CMainFrame()
{
    if (m_gridFont != nullptr) {
        ::DeleteObject(m_gridFont);
    }
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    const CMainFrameGeometry::SRect rect =
        CMainFrameGeometry::WindowRect(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    cs.cx = rect.width;
    cs.cy = rect.height;
    cs.x = rect.left;
    cs.y = rect.top;
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCTA* create)
{
    CSplashWnd::ShowSplashScreen(this);
    if (CSplashWnd::GetCurrent() != nullptr) {
        ::Sleep(1000);
    }
    if (CFrameWnd::OnCreate(create) == -1) {
        return -1;
    }
    if (!CreateToolBar(m_wndToolBar, IDR_MAINFRAME, kFileBarId)) {
        return -1;
    }
    DockControlBar(&m_wndToolBar);
    if (!CreateStatusBars()) {
        return -1;
    }
    if (!CreateToolBar(m_wndCollectionBar, IDR_COLLECTION_TOOLBAR, kCollectionBarId)) {
        return -1;
    }
    DockControlBarBeside(&m_wndCollectionBar, &m_wndToolBar);
    m_wndCollectionBar.SetCheckGroup(ID_START_COLLECTION, ID_STOP_COLLECTION, ID_STOP_COLLECTION);
    if (!CreateToolBar(m_wndSymbolBar, IDR_SYMBOL_TOOLBAR, kSymbolBarId) ||
        !CreateToolBar(m_wndCompositeBar, IDR_COMPOSITE_TOOLBAR, kCompositeBarId) ||
        !CreateToolBar(m_wndTemplateBar, IDR_TEMPLATE_TOOLBAR, kTemplateBarId)) {
        return -1;
    }
    DockControlBarBeside(&m_wndSymbolBar, &m_wndCollectionBar);
    DockControlBarBeside(&m_wndCompositeBar, &m_wndCollectionBar);
    DockControlBarBeside(&m_wndTemplateBar, &m_wndCollectionBar);
    // The engine enables the menu, the file and collection bars once the servers run.
    m_wndToolBar.EnableWindow(FALSE);
    m_wndCollectionBar.EnableWindow(FALSE);
    EnableMenuBar(false);
    CreateTrayIcon();
    ShowControlBar(&m_wndTemplateBar, FALSE);
    ShowControlBar(&m_wndCompositeBar, FALSE);
    m_engine = std::make_unique<CFrameEngine>(m_hWnd, static_cast<IEngineFrame&>(*this));
    m_engine->Engine().OnFrameCreated();
    return 0;
}

BOOL CMainFrame::CreateToolBar(CToolBar& bar, UINT resourceId, UINT id)
{
    if (!bar.Create(this, WS_CHILD | WS_VISIBLE, id) || !bar.LoadToolBar(resourceId)) {
        return FALSE;
    }
    return TRUE;
}

BOOL CMainFrame::CreateStatusBars()
{
    static const UINT kIndicators[] = {ID_SEPARATOR,      ID_INDICATOR_PROCESSED, ID_INDICATOR_STATUS,
                                       ID_INDICATOR_CAPS, ID_INDICATOR_NUM,       ID_INDICATOR_SCRL,
                                       ID_INDICATOR_VERSION};
    static const UINT kIndicators2[] = {ID_INDICATOR_FEED_STATUS, ID_INDICATOR_PORTFOLIO};
    if (!m_wndStatusBar.Create(this, kIndicators, 7, TRUE, SBPS_STRETCH | SBPS_NOBORDERS) ||
        !m_wndStatusBar2.Create(this, kIndicators2, 2, TRUE, SBPS_STRETCH | SBPS_NOBORDERS)) {
        return FALSE;
    }
    AddBottomBar(&m_wndStatusBar);
    AddBottomBar(&m_wndStatusBar2);
    m_wndStatusBar2.EnableWindow(FALSE);

    const auto widen = [](XStatusBar& bar, int index, int (*widthOf)(int)) {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        bar.GetPaneInfo(index, id, style, width);
        bar.SetPaneInfo(index, id, style, widthOf(width));
    };
    widen(m_wndStatusBar, 1, &CStatusPanes::ProcessedWidth);
    widen(m_wndStatusBar, 2, &CStatusPanes::FeedStateWidth);
    widen(m_wndStatusBar, 6, &CStatusPanes::VersionWidth);
    widen(m_wndStatusBar2, 1, &CStatusPanes::SymbolsWidth);

    m_wndStatusBar.SetPaneText(1, "Processed: ");
    SetPaneLook(0, 2, CStatusPanes::FeedState(false));
    SetPaneLook(0, 6, CStatusPanes::Version());
    for (int pane = 2; pane <= 4; ++pane) {
        m_wndStatusBar.SetPaneMode(pane, kPaneModeKeys);
    }
    m_wndStatusBar.SetPaneMode(2, kPaneModeStatus);
    m_wndStatusBar2.SetPaneText(1, CStatusPanes::InitialSymbolsText());
    return TRUE;
}

void CMainFrame::CreateTrayIcon()
{
    m_trayIcon.Create(m_hWnd, kTaskbarMessage, "Quoriant RT - Disconnected", m_hIconDisconnected, IDR_TRAY_MENU);
    EnableTrayCollectionItems(false);
}

BOOL CMainFrame::OnCreateClient(CREATESTRUCTA*, CCreateContext* context)
{
    RECT client = {};
    GetClientRect(&client);
    if (!m_wndSplitter.Create(m_hWnd, AFX_IDW_PANE_FIRST, client)) {
        AfxMessageBox("Splitter creating error!");
        return TRUE;
    }
    CreateOutlookBar();
    const int width = client.right - client.left;
    m_wndSplitter.SetColumnWidths(CMainFrameGeometry::LeftColumnWidth(width), CMainFrameGeometry::RightColumnWidth(width));
    CreateViews(context);
    ApplyStoredGridLook();
    if (m_quotesView != nullptr) {
        SetActiveView(m_quotesView);
    }
    return TRUE;
}

BOOL CMainFrame::CreateOutlookBar()
{
    const RECT none = {0, 0, 0, 0};
    if (!m_wndBar.Create(none, m_wndSplitter.GetSafeHwnd(), kOutBarId, m_hWnd, kOutBarMessage)) {
        return FALSE;
    }
    m_wndBar.LoadImageList(COutlookBarItems::kImageBitmap, COutlookBarItems::kImageWidth, COutlookBarItems::kMaskColor);
    for (const COutlookBarItems::SFolder& folder : COutlookBarItems::Folders()) {
        const int index = m_wndBar.AddFolder(folder.name);
        for (const COutlookBarItems::SItem& item : folder.items) {
            m_wndBar.InsertItem(index, -1, item.text, item.image);
        }
    }
    m_wndBar.SetSelFolder(0);
    m_wndSplitter.SetLeftPane(&m_wndBar);
    return TRUE;
}

BOOL CMainFrame::CreateViews(CCreateContext* context)
{
    CCreateContext other;
    if (context != nullptr) {
        other = *context;
    }
    // Made in this order, the last one shown: templates, composite symbols, symbols.
    const auto make = [&](CZorvGridView* view, int viewId, const char* failure) -> CZorvGridView* {
        if (!view->Create(&m_wndSplitter, static_cast<UINT>(AFX_IDW_PANE_FIRST + viewId), &other)) {
            delete view;
            AfxMessageBox(failure);
            return nullptr;
        }
        view->SetMainFrame(this);
        m_wndSplitter.AddView(viewId, view);
        return view;
    };
    m_templatesView =
        static_cast<CZorvCollectionTemplatesView*>(make(new CZorvCollectionTemplatesView, kTemplatesView, "Grid 1 creating error!"));
    m_compositeView = static_cast<CZorvCompQuotesView*>(make(new CZorvCompQuotesView, kCompositeView, "Grid 2 creating error!"));
    m_quotesView = static_cast<CZorvQuotesView*>(make(new CZorvQuotesView, kQuotesView, "Grid 2 creating error!"));
    if (m_quotesView != nullptr) {
        m_wndSplitter.ShowView(kQuotesView);
        // The engine enables it once the servers run.
        m_quotesView->EnableWindow(FALSE);
    }
    return TRUE;
}

std::vector<CZorvGridView*> CMainFrame::GetGridViews() const
{
    std::vector<CZorvGridView*> views;
    for (CZorvGridView* view : {static_cast<CZorvGridView*>(m_templatesView), static_cast<CZorvGridView*>(m_compositeView),
                                static_cast<CZorvGridView*>(m_quotesView)}) {
        if (view != nullptr) {
            views.push_back(view);
        }
    }
    return views;
}

void CMainFrame::ApplyStoredGridLook()
{
    CGridLookStore store;
    LOGFONTA font = {};
    const bool hasFont = store.ReadFont(font);
    COLORREF color = 0;
    const bool hasColor = store.ReadTextColor(color);
    for (CZorvGridView* view : GetGridViews()) {
        if (hasFont) {
            view->SetGridFont(font);
        }
        if (hasColor) {
            view->SetTextColor(color);
        }
    }
}

void CMainFrame::EnableMenuBar(bool enable)
{
    HMENU menu = ::GetMenu(m_hWnd);
    const int count = menu != nullptr ? ::GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        ::EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
    }
    ::DrawMenuBar(m_hWnd);
}

// What the collection engine's start enables: until then the user could start commands on a
// server that does not run yet.
void CMainFrame::EnableAfterStart()
{
    EnableMenuBar(true);
    m_wndToolBar.EnableWindow(TRUE);
    m_wndCollectionBar.EnableWindow(TRUE);
    if (m_quotesView != nullptr) {
        m_quotesView->EnableWindow(TRUE);
    }
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    if (m_engine != nullptr) {
        m_engine->Engine().OnTimer(static_cast<unsigned>(id));
    }
    Default();
}

CZorvGridView* CMainFrame::GetShownGridView() const
{
    return dynamic_cast<CZorvGridView*>(m_wndSplitter.GetShownView());
}

void CMainFrame::ShowView(int viewId)
{
    if (m_wndSplitter.GetSafeHwnd() == nullptr || !m_wndSplitter.ShowView(viewId)) {
        return;
    }
    ShowControlBar(&m_wndCollectionBar, TRUE);
    DockControlBarBeside(&m_wndCollectionBar, &m_wndToolBar);
    const EViewKind kind = KindOf(viewId);
    const unsigned shownBar = CViewChrome::ToolBar(kind);
    ShowControlBar(&m_wndSymbolBar, shownBar == CViewChrome::kSymbolToolBar);
    ShowControlBar(&m_wndCompositeBar, shownBar == CViewChrome::kCompositeToolBar);
    ShowControlBar(&m_wndTemplateBar, shownBar == CViewChrome::kTemplateToolBar);
    if (CZorvGridView* view = GetShownGridView()) {
        SetActiveView(view);
    }
}

LRESULT CMainFrame::OnOutBarNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != COutlookBarItems::kItemClicked) {
        return COutlookBarItems::NotificationResult(static_cast<unsigned>(wParam));
    }
    switch (COutlookBarItems::ActionOf(m_wndBar.GetSelFolder(), static_cast<int>(lParam))) {
    case COutlookBarItems::showQuotes:
        ShowView(kQuotesView);
        break;
    case COutlookBarItems::showComposite:
        ShowView(kCompositeView);
        break;
    case COutlookBarItems::showTemplates:
        ShowView(kTemplatesView);
        break;
    case COutlookBarItems::startCollection:
        RunCommand(ID_START_COLLECTION);
        break;
    case COutlookBarItems::stopCollection:
        RunCommand(ID_STOP_COLLECTION);
        break;
    case COutlookBarItems::none:
        break;
    }
    return 1;
}

void CMainFrame::OnContextMenu(HWND, int x, int y)
{
    if (GetShownGridView() == nullptr) {
        return;
    }
    const UINT menuId = CViewChrome::PopupMenu(KindOf(GetShownView()));
    POINT corner = {0, 0};
    ::ClientToScreen(m_hWnd, &corner);
    const CViewChrome::SPoint at = CViewChrome::MenuPosition({x, y}, {corner.x, corner.y});
    HMENU menu = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(menuId));
    if (menu == nullptr) {
        return;
    }
    ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

void CMainFrame::OnShowWindow()
{
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hWnd);
    UpdateAllDocumentViews();
}

LRESULT CMainFrame::OnTrayMessage(WPARAM wParam, LPARAM lParam)
{
    if (lParam == WM_LBUTTONDBLCLK) {
        OnShowWindow();
    }
    m_trayIcon.OnTrayNotification(wParam, lParam);
    return 1;
}

void CMainFrame::UpdateAllDocumentViews()
{
    if (CDocument* document = GetActiveDocument()) {
        document->UpdateAllViews();
    }
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    CFrameWnd::OnSize(type, cx, cy);
    // Minimised, the server lives on in the tray.
    if (type == SIZE_MINIMIZED) {
        ShowWindow(SW_HIDE);
    }
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg)
{
    return CFrameWnd::PreTranslateMessage(msg);
}

BOOL CMainFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == kOutBarMessage) {
        *result = OnOutBarNotify(wParam, lParam);
        return TRUE;
    }
    if (message == kFeedToMainMessage) {
        *result = m_engine != nullptr ? m_engine->Engine().OnMessageFromFeed(wParam, lParam) : 1;
        return TRUE;
    }
    if (message == kTaskbarMessage) {
        *result = OnTrayMessage(wParam, lParam);
        return TRUE;
    }
    if (message == CQuoriantRTApp::FilterNoticeMessage()) {
        if (auto* app = dynamic_cast<CQuoriantRTApp*>(AfxGetApp())) {
            for (const std::string& text : app->TakeFilterNotices()) {
                AfxMessageBox(text, afx::kMbOk | afx::kMbIconWarning);
            }
        }
        *result = 0;
        return TRUE;
    }
    if (message == CSystemTray::TaskbarCreatedMessage()) {
        m_trayIcon.RemoveIcon();
        m_trayIcon.AddIcon();
        *result = 0;
        return TRUE;
    }
    switch (message) {
    case WM_CONTEXTMENU:
        OnContextMenu(reinterpret_cast<HWND>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        *result = 0;
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            OnExit();
            *result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_INITMENUPOPUP:
        CFrameWnd::OnMessage(message, wParam, lParam, result);
        m_trayIcon.ApplyMenuItemStates(reinterpret_cast<HMENU>(wParam));
        return TRUE;
    case WM_COPYDATA:
        return OnCopyData(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam), result);
    default:
        return CFrameWnd::OnMessage(message, wParam, lParam, result);
    }
}

BOOL CMainFrame::OnCopyData(HWND, const COPYDATASTRUCT* data, LRESULT*)
{
    // The engine copies what it takes out of the block; every code then goes on to the default
    // handling.
    if (data != nullptr && m_engine != nullptr) {
        m_engine->Engine().OnCopyData(static_cast<std::uint32_t>(data->dwData), data->lpData, data->cbData);
    }
    return FALSE;
}

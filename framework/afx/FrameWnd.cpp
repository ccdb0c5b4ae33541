#include "framework/afx/FrameWnd.h"

#include "framework/afx/AfxString.h"
#include "framework/afx/CmdUI.h"
#include "framework/afx/ControlBar.h"
#include "framework/afx/Document.h"
#include "framework/afx/ToolBar.h"
#include "framework/afx/View.h"
#include "framework/afx/WinApp.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <set>

namespace {

// A menu item as update handlers see it.
class CMenuCmdUI : public CCmdUI {
public:
    CMenuCmdUI(HMENU menu, UINT index, UINT id) : CCmdUI(id), m_menu(menu), m_index(index) {}

    void Enable(bool enable) override
    {
        CCmdUI::Enable(enable);
        ::EnableMenuItem(m_menu, m_index, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        ::CheckMenuItem(m_menu, m_index, MF_BYPOSITION | (check != 0 ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetText(const std::string& text) override
    {
        CCmdUI::SetText(text);
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<char*>(text.c_str());
        ::SetMenuItemInfoA(m_menu, m_index, TRUE, &info);
    }

private:
    HMENU m_menu;
    UINT m_index;
};

bool HasVisibleStyle(const CControlBar* bar)
{
    return (::GetWindowLongA(bar->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// System commands and the ids of the system menu are no commands of ours.
constexpr UINT kFirstSystemId = 0xF000;

}  // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    HINSTANCE module = AfxGetInstanceHandle();
    m_nIDHelp = resourceId;
    m_frameStyle = style & FWS_ADDTOTITLE;
    m_title = AfxExtractSubString(AfxLoadString(resourceId), 0);
    m_hIcon = ::LoadIconA(module, MAKEINTRESOURCEA(resourceId));
    m_hAccelTable = ::LoadAcceleratorsA(module, MAKEINTRESOURCEA(resourceId));
    HMENU menu = ::LoadMenuA(module, MAKEINTRESOURCEA(resourceId));

    CREATESTRUCTA cs = {};
    cs.style = static_cast<LONG>(style & ~FWS_ADDTOTITLE);
    cs.x = CW_USEDEFAULT;
    cs.y = CW_USEDEFAULT;
    cs.cx = CW_USEDEFAULT;
    cs.cy = CW_USEDEFAULT;
    cs.hMenu = menu;
    cs.hwndParent = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    cs.lpszName = m_title.c_str();
    cs.lpszClass = RegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), m_hIcon);
    cs.hInstance = module;
    cs.lpCreateParams = context;
    if (!PreCreateWindow(cs) || !CreateEx(cs)) {
        if (menu != nullptr && (m_hWnd == nullptr || ::GetMenu(m_hWnd) != menu)) {
            ::DestroyMenu(menu);
        }
        return FALSE;
    }
    m_autoDelete = true;
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA&)
{
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCTA* create)
{
    if (Default() == -1) {
        return -1;
    }
    auto* context = static_cast<CCreateContext*>(create->lpCreateParams);
    if (context != nullptr) {
        m_pDocument = context->m_pCurrentDoc;
    }
    if (!OnCreateClient(create, context)) {
        return -1;
    }
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCTA*, CCreateContext* context)
{
    if (context != nullptr && context->m_newView) {
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    }
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id, CWnd* parent)
{
    if (context == nullptr || !context->m_newView) {
        return nullptr;
    }
    CView* view = context->m_newView();
    if (view == nullptr) {
        return nullptr;
    }
    if (!view->Create(parent != nullptr ? parent : this, id, context)) {
        // Never had a window, so it will not delete itself.
        delete view;
        return nullptr;
    }
    return view;
}

void CFrameWnd::DockControlBar(CControlBar* bar)
{
    int row = 0;
    for (const BarPlace& place : m_bars) {
        if (place.bar->GetSide() == CControlBar::kTop) {
            row = std::max(row, place.row + 1);
        }
    }
    m_bars.push_back({bar, row});
    RecalcLayout();
}

void CFrameWnd::DockControlBarBeside(CControlBar* bar, CControlBar* left)
{
    const auto found = std::find_if(m_bars.begin(), m_bars.end(), [left](const BarPlace& p) { return p.bar == left; });
    if (found == m_bars.end()) {
        DockControlBar(bar);
        return;
    }
    // A bar docked again leaves its old place first.
    m_bars.erase(std::remove_if(m_bars.begin(), m_bars.end(), [bar](const BarPlace& p) { return p.bar == bar; }),
                 m_bars.end());
    const auto anchor = std::find_if(m_bars.begin(), m_bars.end(), [left](const BarPlace& p) { return p.bar == left; });
    m_bars.insert(anchor + 1, BarPlace{bar, anchor->row});
    RecalcLayout();
}

void CFrameWnd::AddBottomBar(CControlBar* bar)
{
    int order = 0;
    for (const BarPlace& place : m_bars) {
        if (place.bar->GetSide() == CControlBar::kBottom) {
            ++order;
        }
    }
    m_bars.push_back({bar, order});
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show)
{
    bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::RecalcLayout()
{
    if (m_hWnd == nullptr) {
        return;
    }
    RECT client = {};
    GetClientRect(&client);
    std::set<int> rows;
    for (const BarPlace& place : m_bars) {
        if (place.bar->GetSide() == CControlBar::kTop) {
            rows.insert(place.row);
        }
    }
    int top = 0;
    for (int row : rows) {
        int x = 0;
        int height = 0;
        for (const BarPlace& place : m_bars) {
            if (place.bar->GetSide() != CControlBar::kTop || place.row != row || !HasVisibleStyle(place.bar)) {
                continue;
            }
            const SIZE size = place.bar->CalcFixedLayout();
            const int width = std::max(0, std::min<int>(size.cx, client.right - x));
            place.bar->MoveWindow(x, top, width, size.cy);
            x += width;
            height = std::max<int>(height, size.cy);
        }
        top += height;
    }
    int bottom = client.bottom;
    for (const BarPlace& place : m_bars) {
        if (place.bar->GetSide() != CControlBar::kBottom || !HasVisibleStyle(place.bar)) {
            continue;
        }
        const SIZE size = place.bar->CalcFixedLayout();
        bottom -= size.cy;
        place.bar->MoveWindow(0, bottom, client.right, size.cy);
    }
    HWND pane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pane != nullptr) {
        ::MoveWindow(pane, 0, top, client.right, std::max(0, bottom - top), TRUE);
    }
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* previous = m_pActiveView;
    if (previous == view) {
        return;
    }
    m_pActiveView = view;
    if (!notify) {
        return;
    }
    if (previous != nullptr) {
        previous->OnActivateView(FALSE, view, previous);
    }
    if (view != nullptr) {
        view->OnActivateView(TRUE, view, previous);
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    if (m_pActiveView != nullptr && m_pActiveView->GetDocument() != nullptr) {
        return m_pActiveView->GetDocument();
    }
    return m_pDocument;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    if (document != nullptr) {
        m_pDocument = document;
        const std::vector<CViewBase*> views = document->GetViews();
        for (CViewBase* base : views) {
            auto* view = dynamic_cast<CView*>(base);
            if (view != nullptr && view->GetParentFrame() == this) {
                view->OnInitialUpdate();
            }
        }
        if (m_pActiveView == nullptr) {
            auto* pane = dynamic_cast<CView*>(FromHandlePermanent(GetDlgItem(AFX_IDW_PANE_FIRST)));
            SetActiveView(pane);
        }
    }
    OnUpdateFrameTitle(TRUE);
    if (makeVisible) {
        CWinApp* app = AfxGetApp();
        const bool main = app != nullptr && app->m_pMainWnd == this;
        ShowWindow(main ? app->m_nCmdShow : SW_SHOW);
        UpdateWindow();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* document = GetActiveDocument();
    std::string text = m_title;
    if (addToTitle && (m_frameStyle & FWS_ADDTOTITLE) && document != nullptr) {
        text = document->GetTitle() + " - " + m_title;
    }
    if (GetWindowText() != text) {
        SetWindowText(text);
    }
}

bool CFrameWnd::OnCmdMsg(unsigned id, int code, CCmdUI* cmdUI)
{
    if (m_pActiveView != nullptr) {
        if (m_pActiveView->OnCmdMsg(id, code, cmdUI)) {
            return true;
        }
    } else if (CDocument* document = GetActiveDocument(); document != nullptr && document->OnCmdMsg(id, code, cmdUI)) {
        return true;
    }
    if (DispatchOwn(id, code, cmdUI)) {
        return true;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code, cmdUI);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    for (const BarPlace& place : m_bars) {
        if (HasVisibleStyle(place.bar)) {
            place.bar->OnUpdateCmdUI(this, true);
        }
    }
}

bool CFrameWnd::IsEnabledCommand(UINT id)
{
    CCmdUI probe(id);
    if (!OnCmdMsg(id, kUpdateCommandUi, &probe)) {
        return false;
    }
    return !probe.IsEnableChanged() || probe.IsEnabled();
}

BOOL CFrameWnd::RunCommand(UINT id)
{
    return IsEnabledCommand(id) && OnCmdMsg(id, kCommand, nullptr);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable != nullptr) {
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg) != 0;
    }
    return FALSE;
}

void CFrameWnd::OnSize(UINT type, int, int)
{
    if (type != SIZE_MINIMIZED) {
        RecalcLayout();
    }
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document != nullptr && !document->SaveModified()) {
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        ::PostQuitMessage(0);
    }
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
    if (m_autoDelete) {
        delete this;
    }
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Of a control's notifications only a click is a command (a tool bar button's).
    if (lParam != 0 && code != BN_CLICKED) {
        return FALSE;
    }
    // An accelerator is not checked against a menu, so its state is asked here.
    if (lParam == 0 && code == 1) {
        RunCommand(id);
        return TRUE;
    }
    return OnCmdMsg(id, kCommand, nullptr) ? TRUE : FALSE;
}

BOOL CFrameWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == TTN_GETDISPINFOA || header->code == TTN_GETDISPINFOW) {
        return OnToolTipText(header, result);
    }
    return FALSE;
}

BOOL CFrameWnd::OnToolTipText(NMHDR* header, LRESULT* result)
{
    UINT_PTR id = header->idFrom;
    if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        if (info->uFlags & TTF_IDISHWND) {
            id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
        }
        ::lstrcpynA(info->szText, CToolBar::ToolTipText(static_cast<UINT>(id)).c_str(), sizeof info->szText);
        info->lpszText = info->szText;
        info->hinst = nullptr;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        if (info->uFlags & TTF_IDISHWND) {
            id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
        }
        const std::string text = CToolBar::ToolTipText(static_cast<UINT>(id));
        const int size = static_cast<int>(sizeof info->szText / sizeof info->szText[0]);
        if (::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, info->szText, size) == 0) {
            info->szText[0] = L'\0';
        }
        info->szText[size - 1] = L'\0';
        info->lpszText = info->szText;
        info->hinst = nullptr;
    }
    *result = 0;
    return TRUE;
}

BOOL CFrameWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_INITMENUPOPUP:
        Default();
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
        *result = 0;
        return TRUE;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        *result = 0;
        return TRUE;
    case WM_SETFOCUS:
        if (m_pActiveView != nullptr && m_pActiveView->GetSafeHwnd() != nullptr) {
            ::SetFocus(m_pActiveView->GetSafeHwnd());
            *result = 0;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void CFrameWnd::OnInitMenuPopup(HMENU menu, UINT, BOOL systemMenu)
{
    if (systemMenu) {
        return;
    }
    if (CWinApp* app = AfxGetApp()) {
        app->UpdateRecentFileMenu(menu);
    }
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1) || id >= kFirstSystemId) {
            continue;  // separators, pop-ups, system ids
        }
        CMenuCmdUI state(menu, static_cast<UINT>(i), id);
        if (!OnCmdMsg(id, kUpdateCommandUi, &state)) {
            state.Enable(false);
        }
    }
}

void CFrameWnd::OnDropFiles(HDROP drop)
{
    char path[MAX_PATH * 4] = {};
    const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    const bool got = count > 0 && ::DragQueryFileA(drop, 0, path, sizeof path) > 0;
    ::DragFinish(drop);
    ::SetActiveWindow(m_hWnd);
    CWinApp* app = AfxGetApp();
    if (got && app != nullptr) {
        app->OpenDocumentFile(path);
    }
}

#pragma once

#include "framework/afx/AfxRes.h"
#include "framework/afx/CmdTarget.h"
#include "framework/afx/CreateContext.h"
#include "framework/afx/Wnd.h"

#include <string>
#include <vector>

class CControlBar;
class CDocument;
class CView;

// Adds " - <document title>" to the window title (the title then reads "doc - app").
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// The main window of a document: menu, accelerators, icon and title from one resource id;
// tool bars in rows at the top, status bars at the bottom, and the client window (the view, or
// whatever OnCreateClient builds, with id AFX_IDW_PANE_FIRST) in the rest.
//
// Commands (menu items, accelerators, tool bar buttons) are routed to the active view, its
// document, the frame itself and the application, in that order; items whose command nobody
// takes are disabled when menus open and at idle. Closing asks the document to save
// (SaveModified); Cancel keeps the window. Frames are made with new: once LoadFrame succeeded,
// the frame deletes itself when its window is gone; when LoadFrame fails, the caller deletes it.
class CFrameWnd : public CWnd, public CCmdTarget {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Builds the window from resource `resourceId`: menu, accelerators and icon of that id, and
    // the title from its string (the part before the first '\n').
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);

    // Tool bars: a new row at the top, or the same row right after `left`.
    void DockControlBar(CControlBar* bar);
    void DockControlBarBeside(CControlBar* bar, CControlBar* left);
    // Status bars and other bottom bars: the first added is the lowest.
    void AddBottomBar(CControlBar* bar);
    void ShowControlBar(CControlBar* bar, BOOL show);
    virtual void RecalcLayout();

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // Makes a view of the context as a child of `parent` (the frame when null) with `id`.
    CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST, CWnd* parent = nullptr);
    // After the document is ready: every view's OnInitialUpdate, active view, title, shown.
    virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

    // Routing: active view (which asks its document), the frame, the application.
    bool OnCmdMsg(unsigned id, int code, CCmdUI* cmdUI) override;
    // Idle: every bar updates its items.
    virtual void OnIdleUpdateCmdUI();
    // Runs a command as a menu would; FALSE when disabled or not handled.
    BOOL RunCommand(UINT id);

    BOOL PreTranslateMessage(MSG* msg) override;
    // Accept files dropped from the shell; each drop opens the first file as the document.
    void DragAcceptFiles(BOOL accept = TRUE) const { ::DragAcceptFiles(m_hWnd, accept); }

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    // Builds the client area; the default makes the context's view.
    virtual BOOL OnCreateClient(CREATESTRUCTA* cs, CCreateContext* context);

    int OnCreate(CREATESTRUCTA* create) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnClose() override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PostNcDestroy() override;

    // The menu's items as the commands' handlers want them (WM_INITMENUPOPUP).
    virtual void OnInitMenuPopup(HMENU menu, UINT index, BOOL systemMenu);
    virtual void OnDropFiles(HDROP drop);

    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;  // the resource id the frame was loaded from

private:
    struct BarPlace {
        CControlBar* bar;
        int row;  // top bars: row number; bottom bars: order from the bottom
    };
    BOOL OnToolTipText(NMHDR* header, LRESULT* result);
    bool IsEnabledCommand(UINT id);

    std::vector<BarPlace> m_bars;
    CView* m_pActiveView = nullptr;
    CDocument* m_pDocument = nullptr;  // of the create context, for a frame without a view
    bool m_autoDelete = false;
    std::string m_title;
    DWORD m_frameStyle = 0;
    HICON m_hIcon = nullptr;
};

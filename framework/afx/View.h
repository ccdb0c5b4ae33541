#pragma once

#include "framework/afx/CmdTarget.h"
#include "framework/afx/ViewBase.h"
#include "framework/afx/Wnd.h"

struct CCreateContext;
class CDocument;
class CFrameWnd;

// A child window that shows a document. It joins the document's views when it is created and
// leaves them when destroyed; commands it does not take go on to its document. Views are made
// on the heap by the document template's factory and delete themselves with their window.
class CView : public CWnd, public CCmdTarget, public CViewBase {
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame that holds the view (its nearest CFrameWnd ancestor).
    CFrameWnd* GetParentFrame() const;

    // Creates the window (a plain child of our own class); a view that is a control overrides it.
    virtual BOOL Create(CWnd* parent, UINT id, CCreateContext* context);

    // Once the document is loaded; the default asks for a full update.
    virtual void OnInitialUpdate();
    // The document changed; the default repaints.
    void OnUpdate(CViewBase* sender, std::intptr_t hint, void* hintObject) override;
    // Paints the document; the default paints nothing.
    virtual void OnDraw(HDC dc);
    // The frame made this view active or took that away.
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);

    bool OnCmdMsg(unsigned id, int code, CCmdUI* cmdUI) override;

protected:
    // Joins `document`'s views; called by Create, and by views that create their window otherwise.
    void AttachDocument(CDocument* document);

    void OnPaint() override;
    void OnDestroy() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PostNcDestroy() override;

private:
    CDocument* m_pDocument = nullptr;
};

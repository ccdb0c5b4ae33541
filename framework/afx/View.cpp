#include "framework/afx/View.h"

#include "framework/afx/CreateContext.h"
#include "framework/afx/Document.h"
#include "framework/afx/FrameWnd.h"
#include "framework/afx/PreviewWnd.h"

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}

CFrameWnd* CView::GetParentFrame() const
{
    for (HWND parent = ::GetParent(m_hWnd); parent != nullptr; parent = ::GetParent(parent)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(parent))) {
            return frame;
        }
    }
    return nullptr;
}

BOOL CView::Create(CWnd* parent, UINT id, CCreateContext* context)
{
    const RECT none = {0, 0, 0, 0};
    if (!CreateEx(WS_EX_CLIENTEDGE, RegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                  "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, none, parent->GetSafeHwnd(), id)) {
        return FALSE;
    }
    AttachDocument(context != nullptr ? context->m_pCurrentDoc : nullptr);
    return TRUE;
}

void CView::AttachDocument(CDocument* document)
{
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
    m_pDocument = document;
    if (document != nullptr) {
        document->AddView(this);
    }
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CViewBase*, std::intptr_t, void*)
{
    if (m_hWnd != nullptr) {
        Invalidate();
    }
}

void CView::OnDraw(HDC) {}

void CView::OnActivateView(BOOL activate, CView* activated, CView*)
{
    if (activate && activated == this && m_hWnd != nullptr && ::GetFocus() != m_hWnd &&
        !::IsChild(m_hWnd, ::GetFocus())) {
        ::SetFocus(m_hWnd);
    }
}

bool CView::OnCmdMsg(unsigned id, int code, CCmdUI* cmdUI)
{
    if (DispatchOwn(id, code, cmdUI)) {
        return true;
    }
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, code, cmdUI);
}

void CView::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    OnDraw(dc);
    ::EndPaint(m_hWnd, &paint);
}

void CView::OnDestroy()
{
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr, FALSE);
    }
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
        m_pDocument = nullptr;
    }
    Default();
}

BOOL CView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_MOUSEACTIVATE) {
        // A click in a view makes it the frame's active view, so commands go to it.
        *result = Default();
        CFrameWnd* frame = GetParentFrame();
        if (frame != nullptr && frame->GetActiveView() != this) {
            frame->SetActiveView(this);
        }
        return TRUE;
    }
    return FALSE;
}

void CView::PostNcDestroy()
{
    delete this;
}

#pragma once

#include "framework/afx/CmdTarget.h"
#include "framework/afx/ViewBase.h"
#include "framework/afx/Wnd.h"

#include <memory>

struct CCreateContext;
class CDocument;
class CFrameWnd;
class CPreviewWnd;
class CPrintInfo;

// A child window that shows a document. It joins the document's views when it is created and
// leaves them when destroyed; commands it does not take go on to its document. Views are made
// on the heap by the document template's factory and delete themselves with their window.
class CView : public CWnd, public CCmdTarget, public CViewBase {
public:
    CView();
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

    // Printing, for a view that maps the print commands to these: print with the print dialog,
    // print every page on the program's printer without asking (the shell's print verb), and
    // preview the pages in a window of their own, from which they can be printed.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

    // What a printing view provides. OnPreparePrinting says whether it prints at all (the
    // default does not); OnBeginPrinting learns the printer (info's area and resolution) and
    // sets the page count; OnPrint draws page info.m_nCurPage into `dc`, which is the printer's
    // or a preview's recording of it; OnEndPrinting follows the last page.
    virtual bool OnPreparePrinting(CPrintInfo& info);
    virtual void OnBeginPrinting(HDC printer, CPrintInfo& info);
    virtual void OnPrint(HDC dc, CPrintInfo& info);
    virtual void OnEndPrinting(HDC printer, CPrintInfo& info);

protected:
    // Joins `document`'s views; called by Create, and by views that create their window otherwise.
    void AttachDocument(CDocument* document);

    void OnPaint() override;
    void OnDestroy() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PostNcDestroy() override;

private:
    // Prints the pages `info` asks for on `printer` as one job, to the file port when `output`
    // says so; reports a job that could not be made or finished.
    bool PrintPages(HDC printer, CPrintInfo& info, const char* output);
    // The program's printer for a print without a dialog or a preview; null, after telling
    // the user, when the view does not print or there is no printer.
    HDC PreparePrinter(CPrintInfo& info);
    HWND PrintOwner() const;

    CDocument* m_pDocument = nullptr;
    std::unique_ptr<CPreviewWnd> m_preview;
};

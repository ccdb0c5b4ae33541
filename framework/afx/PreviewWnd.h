#pragma once

#include "framework/afx/PrintInfo.h"
#include "framework/afx/PreviewPageLayout.h"
#include "framework/afx/Wnd.h"

#include <string>

class CView;

// The print preview: a window over the program's window that shows the view's pages one at a
// time as the printer would print them, with buttons to print, to turn the pages and to close.
// Each page is recorded as the view draws it for the printer and played back scaled to the
// window, so what shows is what prints. The program's window stays disabled while it is open.
// The view owns the object; the window ends when closed and the object stays until the next
// preview or the view's end.
class CPreviewWnd : public CWnd {
public:
    enum : int { kPrint = 1, kNextPage, kPrevPage, kClose, kPageNumber };

    explicit CPreviewWnd(CView& view);
    ~CPreviewWnd() override;

    // Shows the view's pages on `printer`, which the preview deletes when it closes, over
    // `owner`; the caption names `title`. False when the window could not be made (the
    // printer is deleted then too).
    BOOL Open(HWND owner, HDC printer, const CPrintInfo& info, const std::string& title);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnDestroy() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ShowPage(UINT page);
    void Close();
    void EndPrinting();
    CPreviewPageLayout::Sheet ReadSheet() const;
    CPreviewPageLayout::Box PageArea() const;

    CView& m_view;
    HWND m_owner = nullptr;
    HDC m_printer = nullptr;
    CPrintInfo m_info;
    HENHMETAFILE m_page = nullptr;
    HFONT m_font = nullptr;
};

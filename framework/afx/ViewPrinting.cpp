// The view's printing: the print dialog, direct print and the preview window over the
// program's printer, and the job that draws the view's pages on it.
#include "framework/afx/View.h"

#include "framework/afx/Document.h"
#include "framework/afx/FrameWnd.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/PreviewWnd.h"
#include "framework/afx/PrintInfo.h"
#include "framework/afx/PrinterChoice.h"
#include "framework/afx/WinApp.h"

#include <commdlg.h>

namespace {

const char kNoPrinter[] = "The printer could not be opened. Check that the printer is installed.";
const char kPrintFailed[] = "The document could not be printed.";
// Messages run between two pages at the most, so a program busy with its own messages still
// sees its job go on.
constexpr int kMessagesBetweenPages = 1000;

// Runs what waits in the thread's queue except the user's input, as a modal dialog's loop
// would: timers, messages of the program's other threads, paints and sent messages. A long
// job would otherwise hold the program's timers (and with them a server's collection) for its
// whole length. False when `view`'s window is gone afterwards.
bool RunWaitingMessages(HWND view)
{
    MSG message;
    for (int i = 0; i < kMessagesBetweenPages &&
                    ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT);
         ++i) {
        if (message.message == WM_QUIT) {
            // The program is ending; its loop must still see this.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return ::IsWindow(view) != FALSE;
}

}  // namespace

bool CView::OnPreparePrinting(CPrintInfo&)
{
    return false;
}

void CView::OnBeginPrinting(HDC, CPrintInfo&) {}

void CView::OnPrint(HDC, CPrintInfo&) {}

void CView::OnEndPrinting(HDC, CPrintInfo&) {}

HWND CView::PrintOwner() const
{
    CFrameWnd* frame = GetParentFrame();
    return frame != nullptr ? frame->GetSafeHwnd() : m_hWnd;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !OnPreparePrinting(info)) {
        return;
    }
    PRINTDLGA dialog = {};
    dialog.hwndOwner = PrintOwner();
    // The page count depends on the printer chosen here, so the range is open-ended; the job
    // stops at the view's last page.
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nFromPage = 1;
    dialog.nToPage = 1;
    dialog.nMinPage = 1;
    dialog.nMaxPage = CPrintInfo::kNoLimit;
    if (!app->GetPrinterChoice().RunDialog(dialog)) {
        return;
    }
    if (dialog.hDC == nullptr) {
        AfxMessageBox(kNoPrinter, afx::kMbIconError);
        return;
    }
    if (dialog.Flags & PD_PAGENUMS) {
        info.m_nFromPage = dialog.nFromPage;
        info.m_nToPage = dialog.nToPage;
    }
    // "Print to file": the system asks for the file's name when the job starts.
    PrintPages(dialog.hDC, info, (dialog.Flags & PD_PRINTTOFILE) ? "FILE:" : nullptr);
    ::DeleteDC(dialog.hDC);
}

HDC CView::PreparePrinter(CPrintInfo& info)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !OnPreparePrinting(info)) {
        return nullptr;
    }
    HDC printer = app->GetPrinterChoice().CreatePrinterDC();
    if (printer == nullptr) {
        AfxMessageBox(kNoPrinter, afx::kMbIconError);
    }
    return printer;
}

void CView::OnFilePrintDirect()
{
    CPrintInfo info;
    if (HDC printer = PreparePrinter(info)) {
        PrintPages(printer, info, nullptr);
        ::DeleteDC(printer);
    }
}

void CView::OnFilePrintPreview()
{
    if (m_preview != nullptr && m_preview->GetSafeHwnd() != nullptr) {
        ::SetForegroundWindow(m_preview->GetSafeHwnd());
        return;
    }
    CPrintInfo info;
    HDC printer = PreparePrinter(info);
    if (printer == nullptr) {
        return;
    }
    const std::string title = m_pDocument != nullptr ? m_pDocument->GetTitle() : std::string();
    m_preview = std::make_unique<CPreviewWnd>(*this);
    if (!m_preview->Open(PrintOwner(), printer, info, title)) {
        m_preview.reset();
    }
}

bool CView::PrintPages(HDC printer, CPrintInfo& info, const char* output)
{
    info.ReadPrinter(printer);
    OnBeginPrinting(printer, info);
    const std::string title = m_pDocument != nullptr ? m_pDocument->GetTitle() : std::string();
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = title.c_str();
    document.lpszOutput = output;
    bool printed = ::StartDocA(printer, &document) > 0;
    // A user who cancels the file name of "Print to file" has been answered already.
    const bool cancelled = !printed && ::GetLastError() == ERROR_CANCELLED;
    // The user's input waits for the job; the program's own messages run between its pages.
    const HWND self = m_hWnd;
    const HWND owner = PrintOwner();
    const bool disabled = printed && owner != nullptr && !::EnableWindow(owner, FALSE);
    bool viewGone = false;
    if (printed) {
        for (UINT page = info.m_nFromPage; printed && page <= info.GetLastPage(); ++page) {
            info.m_nCurPage = page;
            printed = ::StartPage(printer) > 0;
            if (printed) {
                // Each page starts from the context as the job began.
                const int saved = ::SaveDC(printer);
                OnPrint(printer, info);
                ::RestoreDC(printer, saved);
                printed = ::EndPage(printer) > 0;
            }
            viewGone = printed && !RunWaitingMessages(self);
            printed = printed && !viewGone;
        }
        if (printed) {
            printed = ::EndDoc(printer) > 0;
        } else {
            ::AbortDoc(printer);
        }
    }
    if (disabled && ::IsWindow(owner)) {
        ::EnableWindow(owner, TRUE);
    }
    if (viewGone) {
        // The program closed the view meanwhile (its window went with it): nothing of it is left.
        return false;
    }
    OnEndPrinting(printer, info);
    if (!printed && !cancelled) {
        AfxMessageBox(kPrintFailed, afx::kMbIconError);
    }
    return printed;
}

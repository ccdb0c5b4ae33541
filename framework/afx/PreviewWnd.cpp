#include "framework/afx/PreviewWnd.h"

#include "framework/afx/View.h"

#include <algorithm>
#include <string>

namespace {

// The button strip across the top, and its buttons.
constexpr int kStripHeight = 38;
constexpr int kButtonTop = 6;
constexpr int kButtonHeight = 26;
constexpr int kButtonWidth = 96;
constexpr int kButtonGap = 6;
constexpr int kShadow = 4;

struct SButton {
    int id;
    const char* text;
};
const SButton kButtons[] = {
    {CPreviewWnd::kPrint, "&Print..."},
    {CPreviewWnd::kNextPage, "&Next Page"},
    {CPreviewWnd::kPrevPage, "Pre&v Page"},
    {CPreviewWnd::kClose, "&Close"},
};

RECT ToRect(const CPreviewPageLayout::Box& box)
{
    return RECT{box.left, box.top, box.right, box.bottom};
}

}  // namespace

CPreviewWnd::CPreviewWnd(CView& view) : m_view(view) {}

CPreviewWnd::~CPreviewWnd()
{
    DestroyWindow();
    EndPrinting();
    if (m_font != nullptr) {
        ::DeleteObject(m_font);
    }
}

BOOL CPreviewWnd::Open(HWND owner, HDC printer, const CPrintInfo& info, const std::string& title)
{
    m_owner = owner;
    m_printer = printer;
    m_info = info;
    m_info.ReadPrinter(printer);
    m_view.OnBeginPrinting(printer, m_info);
    // Over the program's window, as large as it is.
    RECT place = {};
    if (owner == nullptr || !::IsWindowVisible(owner) || !::GetWindowRect(owner, &place)) {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &place, 0);
    }
    const std::string caption = (title.empty() ? std::string() : title + " - ") + "Print Preview";
    const char* windowClass = RegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    if (windowClass == nullptr ||
        !CreateEx(0, windowClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place, owner, 0)) {
        EndPrinting();
        return FALSE;
    }
    ShowPage(1);
    if (owner != nullptr) {
        ::EnableWindow(owner, FALSE);
    }
    ShowWindow(SW_SHOW);
    return TRUE;
}

int CPreviewWnd::OnCreate(CREATESTRUCTA*)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        m_font = ::CreateFontIndirectA(&metrics.lfMessageFont);
    }
    int left = kButtonGap;
    for (const SButton& button : kButtons) {
        HWND control = ::CreateWindowExA(0, "BUTTON", button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                         left, kButtonTop, kButtonWidth, kButtonHeight, m_hWnd,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)),
                                         AfxGetInstanceHandle(), nullptr);
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        left += kButtonWidth + kButtonGap;
    }
    HWND number = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, left + kButtonGap,
                                    kButtonTop, 3 * kButtonWidth, kButtonHeight, m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPageNumber)), AfxGetInstanceHandle(),
                                    nullptr);
    ::SendMessageA(number, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    return 0;
}

void CPreviewWnd::ShowPage(UINT page)
{
    if (m_printer == nullptr) {
        return;
    }
    page = std::max<UINT>(1, std::min(page, m_info.GetMaxPage()));
    m_info.m_nCurPage = page;
    // The recording's frame is the printable area in hundredths of a millimetre; the view
    // draws into it in the printer's own units.
    const RECT frame = {0, 0, ::MulDiv(m_info.m_rectDraw.right, 2540, std::max(m_info.m_nLogPixelsX, 1)),
                        ::MulDiv(m_info.m_rectDraw.bottom, 2540, std::max(m_info.m_nLogPixelsY, 1))};
    HDC recording = ::CreateEnhMetaFileA(m_printer, nullptr, &frame, nullptr);
    if (recording != nullptr) {
        m_view.OnPrint(recording, m_info);
        if (m_page != nullptr) {
            ::DeleteEnhMetaFile(m_page);
        }
        m_page = ::CloseEnhMetaFile(recording);
    }
    SetDlgItemText(kPageNumber,
                   "Page " + std::to_string(page) + " of " + std::to_string(m_info.GetMaxPage()));
    ::EnableWindow(GetDlgItem(kNextPage), page < m_info.GetMaxPage());
    ::EnableWindow(GetDlgItem(kPrevPage), page > 1);
    Invalidate(FALSE);
}

CPreviewPageLayout::Sheet CPreviewWnd::ReadSheet() const
{
    CPreviewPageLayout::Sheet sheet = {};
    sheet.printableWidth = m_info.m_rectDraw.right;
    sheet.printableHeight = m_info.m_rectDraw.bottom;
    sheet.width = ::GetDeviceCaps(m_printer, PHYSICALWIDTH);
    sheet.height = ::GetDeviceCaps(m_printer, PHYSICALHEIGHT);
    sheet.printableLeft = ::GetDeviceCaps(m_printer, PHYSICALOFFSETX);
    sheet.printableTop = ::GetDeviceCaps(m_printer, PHYSICALOFFSETY);
    if (sheet.width <= 0 || sheet.height <= 0) {
        // A device without paper of its own: the printable area is the sheet.
        sheet = {sheet.printableWidth, sheet.printableHeight, 0, 0, sheet.printableWidth, sheet.printableHeight};
    }
    return sheet;
}

CPreviewPageLayout::Box CPreviewWnd::PageArea() const
{
    RECT client = {};
    GetClientRect(&client);
    return CPreviewPageLayout::Box{client.left, client.top + kStripHeight, client.right, client.bottom};
}

void CPreviewWnd::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client = {};
    GetClientRect(&client);
    RECT strip = {client.left, client.top, client.right, client.top + kStripHeight};
    ::FillRect(dc, &strip, ::GetSysColorBrush(COLOR_BTNFACE));
    const CPreviewPageLayout::Box area = PageArea();
    const RECT areaRect = ToRect(area);
    ::FillRect(dc, &areaRect, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    if (m_printer != nullptr) {
        const CPreviewPageLayout::Sheet sheet = ReadSheet();
        const CPreviewPageLayout::Box paper = CPreviewPageLayout::Paper(sheet, area);
        RECT shadow = ToRect(paper);
        ::OffsetRect(&shadow, kShadow, kShadow);
        ::FillRect(dc, &shadow, ::GetSysColorBrush(COLOR_3DDKSHADOW));
        const RECT paperRect = ToRect(paper);
        ::FillRect(dc, &paperRect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::FrameRect(dc, &paperRect, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        if (m_page != nullptr) {
            const RECT printable = ToRect(CPreviewPageLayout::Printable(sheet, paper));
            ::PlayEnhMetaFile(dc, m_page, &printable);
        }
    }
    ::EndPaint(m_hWnd, &paint);
}

void CPreviewWnd::OnSize(UINT, int, int)
{
    Invalidate(FALSE);
}

BOOL CPreviewWnd::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case kPrint:
        // The preview closes first, so the print dialog comes over the program's window.
        Close();
        m_view.OnFilePrint();
        return TRUE;
    case kNextPage:
        ShowPage(m_info.m_nCurPage + 1);
        return TRUE;
    case kPrevPage:
        ShowPage(m_info.m_nCurPage - 1);
        return TRUE;
    case kClose:
        Close();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CPreviewWnd::PreTranslateMessage(MSG* msg)
{
    // The keys of the buttons, wherever the focus is.
    if (msg->message != WM_KEYDOWN) {
        return FALSE;
    }
    const int command = msg->wParam == VK_ESCAPE ? kClose
                        : msg->wParam == VK_NEXT ? kNextPage
                        : msg->wParam == VK_PRIOR ? kPrevPage
                                                  : 0;
    return command != 0 && OnCommand(MAKEWPARAM(command, 0), 0);
}

BOOL CPreviewWnd::OnMessage(UINT message, WPARAM, LPARAM, LRESULT* result)
{
    if (message == WM_ERASEBKGND) {
        // OnPaint covers the whole window.
        *result = 1;
        return TRUE;
    }
    return FALSE;
}

void CPreviewWnd::OnClose()
{
    Close();
}

void CPreviewWnd::Close()
{
    // The owner is enabled before the preview goes, so it is the window that comes to the front.
    if (m_owner != nullptr) {
        ::EnableWindow(m_owner, TRUE);
    }
    DestroyWindow();
}

void CPreviewWnd::OnDestroy()
{
    if (m_owner != nullptr) {
        ::EnableWindow(m_owner, TRUE);
    }
    EndPrinting();
    Default();
}

void CPreviewWnd::EndPrinting()
{
    if (m_printer != nullptr) {
        m_view.OnEndPrinting(m_printer, m_info);
        ::DeleteDC(m_printer);
        m_printer = nullptr;
    }
    if (m_page != nullptr) {
        ::DeleteEnhMetaFile(m_page);
        m_page = nullptr;
    }
}

#include "server/app/views/ZorvGridView.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/AfxString.h"
#include "framework/afx/CreateContext.h"
#include "framework/afx/PrintInfo.h"
#include "server/app/views/GridColumns.h"
#include "server/app/views/MainFrameOperations.h"
#include "server/symbols/document/QuoriantRTDoc.h"

namespace {

const UINT kGridId = 1;

// The header from the string table, so a translated resource renames it; the column's own
// text when the string is missing.
std::string HeaderText(const SGridColumn& column)
{
    std::string text = column.stringId != 0 ? AfxLoadString(column.stringId) : std::string();
    return text.empty() ? std::string(column.header) : text;
}

}  // namespace

CZorvGridView::CZorvGridView() : m_grid(*this)
{
    AddCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    AddCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    AddCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

CZorvGridView::~CZorvGridView() = default;

BOOL CZorvGridView::Create(CWnd* parent, UINT id, CCreateContext* context)
{
    // The grid draws its own edge; the view is only its holder.
    const RECT none = {0, 0, 0, 0};
    if (!CreateEx(0, RegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, none,
                  parent != nullptr ? parent->GetSafeHwnd() : nullptr, id)) {
        return FALSE;
    }
    AttachDocument(context != nullptr ? context->m_pCurrentDoc : nullptr);
    return TRUE;
}

int CZorvGridView::OnCreate(CREATESTRUCTA*)
{
    RECT client = {};
    GetClientRect(&client);
    if (!m_grid.Create(client, m_hWnd, kGridId)) {
        return -1;
    }
    const int fontHeight = MessageFontHeight();
    for (const SGridColumn& column : GetColumns()) {
        m_grid.AddColumn(HeaderText(column), CGridColumns::Width(column, fontHeight), CGridColumns::kHeaderFormat,
                         CGridColumns::kCellFormat);
    }
    OnGridCreated();
    return 0;
}

int CZorvGridView::MessageFontHeight()
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return 0;
    }
    return metrics.lfMessageFont.lfHeight;
}

void CZorvGridView::OnSize(UINT, int cx, int cy)
{
    if (m_grid.m_hWnd != nullptr) {
        m_grid.MoveWindow(0, 0, cx, cy);
    }
}

BOOL CZorvGridView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_SETFOCUS && m_grid.m_hWnd != nullptr) {
        ::SetFocus(m_grid.m_hWnd);
        *result = 0;
        return TRUE;
    }
    return CView::OnMessage(message, wParam, lParam, result);
}

CQuoriantRTDoc* CZorvGridView::GetZorvDocument() const
{
    return dynamic_cast<CQuoriantRTDoc*>(GetDocument());
}

void CZorvGridView::OnUpdate(CViewBase*, std::intptr_t, void*)
{
    CQuoriantRTDoc* document = GetZorvDocument();
    if (document == nullptr || m_grid.m_hWnd == nullptr) {
        return;
    }
    const int count = GetListCount(*document);
    if (m_grid.GetRowCount() != count) {
        m_grid.SetRowCount(count);
    }
    m_grid.RedrawAll();
}

bool CZorvGridView::OnPreparePrinting(CPrintInfo&)
{
    return m_grid.m_hWnd != nullptr;
}

void CZorvGridView::OnBeginPrinting(HDC, CPrintInfo& info)
{
    // The rows as the document holds them now, not as of the last refresh.
    OnUpdate(nullptr, 0, nullptr);
    m_printLayout = m_grid.GetPrintLayout(info.m_rectDraw, info.m_nLogPixelsY);
    info.SetMaxPage(static_cast<UINT>(m_printLayout.PageCount()));
}

void CZorvGridView::OnPrint(HDC dc, CPrintInfo& info)
{
    m_grid.PrintPage(dc, info.m_rectDraw, m_printLayout, static_cast<int>(info.m_nCurPage) - 1);
}

int CZorvGridView::GetRowStyle(int)
{
    return 1;
}

void CZorvGridView::OnHeaderClick(int) {}

void CZorvGridView::AddFrameCommand(unsigned id, FrameCall call, bool needsRow)
{
    AddCommand(id, [this, call = std::move(call), needsRow] { RunFrameCall(call, needsRow); });
}

void CZorvGridView::RunFrameCall(const FrameCall& call, bool needsRow)
{
    const int row = GetSelectedRow();
    if (m_frame == nullptr || (needsRow && row < 0)) {
        return;
    }
    call(*m_frame, row);
}

void CZorvGridView::OnGridKeyDown(UINT vk)
{
    const auto key = m_keys.find(vk);
    if (key != m_keys.end()) {
        OnCmdMsg(key->second, kCommand, nullptr);
    }
}

void CZorvGridView::OnGridDblClick(int)
{
    if (m_doubleClickCommand != 0) {
        OnCmdMsg(m_doubleClickCommand, kCommand, nullptr);
    }
}

// Winsock, which the engine's feed and server threads use, must come before the first windows.h.
#include "server/app/FrameEngine.h"
#include "server/app/MainFrame.h"

#include "server/app/commands/CompositeCommands.h"
#include "server/app/commands/SymbolCommands.h"
#include "server/app/commands/TemplateCommands.h"
#include "server/app/symbolsheet/SymbolConfigSheetEditor.h"
#include "server/app/views/ZorvCollectionTemplatesView.h"
#include "server/app/views/ZorvQuotesView.h"
#include "server/symbols/document/QuoriantRTDoc.h"

// The views' operations. Each builds the command class over the active document with the
// sheet or dialog it opens; the views pass the row of their list (the grid adds one header row).

namespace {

constexpr int kHeaderRows = 1;

// The symbol sheet's data page offers the filter libraries the engine has loaded.
CSymbolConfigSheetEditor SymbolSheet(CWnd* frame, const std::unique_ptr<CFrameEngine>& engine)
{
    return CSymbolConfigSheetEditor(frame, engine ? engine->Engine().GetFilterLibraries() : std::vector<CDataDll>());
}

}  // namespace

void CMainFrame::OnAddSymbol(int, int)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CSymbolConfigSheetEditor sheet = SymbolSheet(this, m_engine);
        CSymbolCommands(*document, sheet, *this).OnAddSymbol();
    }
}

void CMainFrame::OnEditSymbol(int, int row)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CSymbolConfigSheetEditor sheet = SymbolSheet(this, m_engine);
        CSymbolCommands(*document, sheet, *this).OnEditSymbol(row, row + kHeaderRows);
    }
}

void CMainFrame::OnCopySymbol(int, int row)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CSymbolConfigSheetEditor sheet = SymbolSheet(this, m_engine);
        CSymbolCommands(*document, sheet, *this).OnCopySymbol(row);
    }
}

void CMainFrame::OnDeleteSymbol(int, int row)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CSymbolConfigSheetEditor sheet = SymbolSheet(this, m_engine);
        CSymbolCommands(*document, sheet, *this).OnDeleteSymbol(row);
    }
}

void CMainFrame::StartSymbolCollection(int row)
{
    if (m_engine != nullptr) {
        m_engine->Engine().StartSymbolCollection(row);
    }
}

void CMainFrame::StopSymbolCollection(int row)
{
    if (m_engine != nullptr) {
        m_engine->Engine().StopSymbolCollection(row);
    }
}

void CMainFrame::OnAddCompositeSymbol(int)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CCompositeCommands(*document, m_compositeSheet).OnAddCompositeSymbol();
    }
}

void CMainFrame::OnEditCompositeSymbol(int row)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CCompositeCommands(*document, m_compositeSheet).OnEditCompositeSymbol(row);
    }
}

void CMainFrame::OnCopyCompositeSymbol(int row)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CCompositeCommands(*document, m_compositeSheet).OnCopyCompositeSymbol(row);
    }
}

void CMainFrame::OnDeleteCompositeSymbol(int row)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CCompositeCommands(*document, m_compositeSheet).OnDeleteCompositeSymbol(row);
    }
}

void CMainFrame::OnAddTemplate(int, int)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CTemplateCommands(*document, m_templateDialog, *this).OnAddTemplate();
    }
}

void CMainFrame::OnEditTemplate(int, int row)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CTemplateCommands(*document, m_templateDialog, *this).OnEditTemplate(row);
    }
}

void CMainFrame::OnCopyTemplate(int, int row)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CTemplateCommands(*document, m_templateDialog, *this).OnCopyTemplate(row);
    }
}

void CMainFrame::OnDeleteTemplate(int, int row)
{
    if (CQuoriantRTDoc* document = GetZorvDocument()) {
        CTemplateCommands(*document, m_templateDialog, *this).OnDeleteTemplate(row);
    }
}

void CMainFrame::RefreshQuoteRow(int)
{
    if (m_quotesView != nullptr) {
        m_quotesView->Invalidate(FALSE);
    }
}

void CMainFrame::RefreshTemplateRow(int)
{
    if (m_templatesView != nullptr) {
        m_templatesView->Invalidate(FALSE);
    }
}

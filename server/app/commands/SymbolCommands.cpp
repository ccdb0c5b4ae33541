#include "server/app/commands/SymbolCommands.h"

#include "framework/afx/MessageBox.h"
#include "server/app/commands/CommandDialogs.h"
#include "server/app/commands/CompositeDependents.h"
#include "server/app/commands/FrameRefresh.h"
#include "server/symbols/document/QuoriantRTDoc.h"

void CSymbolCommands::OnAddSymbol()
{
    CSymbolConfig symbol;
    if (m_sheet.Edit(symbol)) {
        AddEdited(symbol);
    }
}

void CSymbolCommands::OnCopySymbol(int row)
{
    CSymbolConfig* stored = nullptr;
    if (!m_document.GetSymbolAt(row, stored)) {
        return;
    }
    CSymbolConfig symbol = *stored;
    if (m_sheet.Edit(symbol)) {
        AddEdited(symbol);
    }
}

void CSymbolCommands::AddEdited(const CSymbolConfig& symbol)
{
    if (!CheckNewName(symbol)) {
        return;
    }
    if (m_document.AddSymbol(symbol)) {
        m_document.UpdateAllViews();
        m_document.SetModifiedFlag();
    }
}

void CSymbolCommands::OnEditSymbol(int row, int gridRow)
{
    CSymbolConfig* stored = nullptr;
    if (!m_document.GetSymbolAt(row, stored)) {
        return;
    }
    if (m_document.IsSymbolCollected(*stored)) {
        AfxMessageBox("Please stop data collection for selected symbol!");
        return;
    }
    const std::string name = stored->tsSymbol;
    CSymbolConfig edited = *stored;
    if (!m_sheet.Edit(edited)) {
        return;
    }
    // The sheet runs its own message loop, so the array may have moved: look the symbol up
    // again by its name.
    CSymbolConfig original;
    if (!m_document.GetSymbol(name, original)) {
        return;
    }
    if (edited.tsSymbol == original.tsSymbol) {
        // A symbol without a vendor symbol could never be requested from the feed.
        if (edited.vendorSymbol.empty()) {
            AfxMessageBox("The symbol " + edited.tsSymbol + " is empty or already defined!");
            return;
        }
    } else {
        if (!CheckNewName(edited)) {
            return;
        }
        const std::string warning = CCompositeDependents::Warning(m_document.GetFormulaEngine(), original.tsSymbol);
        if (!warning.empty()) {
            AfxMessageBox(warning);
        }
    }
    StoreEdited(original, edited, gridRow);
}

void CSymbolCommands::StoreEdited(const CSymbolConfig& stored, const CSymbolConfig& edited, int gridRow)
{
    if (!stored.IsSameSymbol(edited)) {
        m_document.SetModifiedFlag();
    }
    if (m_document.UpdateSymbol(stored.tsSymbol, edited)) {
        m_refresh.RefreshQuoteRow(gridRow);
    }
}

void CSymbolCommands::OnDeleteSymbol(int row)
{
    CSymbolConfig* stored = nullptr;
    if (!m_document.GetSymbolAt(row, stored)) {
        return;
    }
    const CSymbolConfig symbol = *stored;
    if (m_document.IsSymbolCollected(symbol)) {
        AfxMessageBox("Please stop the data collection for " + symbol.tsSymbol + " before deleting!");
        return;
    }
    if (AfxMessageBox("Do you want to delete the symbol " + symbol.tsSymbol + " ?",
                      afx::kMbYesNo | afx::kMbIconQuestion) != afx::kIdYes) {
        return;
    }
    const std::string warning = CCompositeDependents::Warning(m_document.GetFormulaEngine(), symbol.tsSymbol);
    if (!warning.empty()) {
        AfxMessageBox(warning);
    }
    if (m_document.DeleteSymbol(symbol)) {
        m_document.UpdateAllViews();
        m_document.SetModifiedFlag();
    }
}

bool CSymbolCommands::CheckNewName(const CSymbolConfig& symbol) const
{
    if (symbol.tsSymbol.empty() || symbol.vendorSymbol.empty() ||
        !m_document.GetFormulaEngine().IsNameFree(symbol.tsSymbol) || !m_document.IsSymbolNameFree(symbol.tsSymbol)) {
        AfxMessageBox("The symbol " + symbol.tsSymbol + " is empty or already defined!");
        return false;
    }
    return true;
}

#include "server/app/commands/CompositeCommands.h"

#include "framework/afx/MessageBox.h"
#include "server/app/commands/CommandDialogs.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <vector>

CFormulaSymbol* CCompositeCommands::At(int row) const
{
    const CFormulaEngine& engine = m_document.GetFormulaEngine();
    const std::optional<std::string> name = engine.GetSymbolNameAt(row);
    CFormulaSymbol* symbol = nullptr;
    return name && engine.LookupSymbol(*name, symbol) ? symbol : nullptr;
}

bool CCompositeCommands::IsFree(const std::string& name) const
{
    return m_document.GetFormulaEngine().IsNameFree(name) && m_document.IsSymbolNameFree(name);
}

bool CCompositeCommands::EditUntilFree(CFormulaSymbol& symbol)
{
    std::vector<std::string> names;
    m_document.GetSymbolNames(&names);
    for (;;) {
        if (!m_sheet.Edit(symbol, names) || symbol.tsSymbol.empty()) {
            return false;
        }
        if (IsFree(symbol.tsSymbol)) {
            return true;
        }
        AfxMessageBox("The symbol " + symbol.tsSymbol + " is already defined. Please type unique symbol!");
    }
}

void CCompositeCommands::Changed()
{
    m_document.UpdateAllViews();
    m_document.SetModifiedFlag();
}

void CCompositeCommands::OnAddCompositeSymbol()
{
    auto symbol = std::make_unique<CFormulaSymbol>();
    if (EditUntilFree(*symbol)) {
        AddEdited(std::move(symbol));
    }
}

void CCompositeCommands::OnCopyCompositeSymbol(int row)
{
    const CFormulaSymbol* stored = At(row);
    if (stored == nullptr) {
        return;
    }
    if (m_document.IsCompositeCollected(stored->tsSymbol)) {
        AfxMessageBox("Please stop data collection before adding of new symbol!");
        return;
    }
    auto symbol = std::make_unique<CFormulaSymbol>(*stored);
    if (EditUntilFree(*symbol)) {
        AddEdited(std::move(symbol));
    }
}

void CCompositeCommands::AddEdited(std::unique_ptr<CFormulaSymbol> symbol)
{
    if (m_document.GetFormulaEngine().AddSymbol(std::move(symbol))) {
        Changed();
    }
}

void CCompositeCommands::OnEditCompositeSymbol(int row)
{
    const CFormulaSymbol* stored = At(row);
    if (stored == nullptr) {
        return;
    }
    const std::string oldName = stored->tsSymbol;
    if (m_document.IsCompositeCollected(oldName)) {
        AfxMessageBox("Please stop data collection before editing of symbol!");
        return;
    }
    auto symbol = std::make_unique<CFormulaSymbol>(*stored);
    std::vector<std::string> names;
    m_document.GetSymbolNames(&names);
    if (!m_sheet.Edit(*symbol, names) || symbol->tsSymbol.empty()) {
        return;
    }
    bool storedOk = false;
    if (symbol->tsSymbol == oldName) {
        storedOk = m_document.GetFormulaEngine().ReplaceSymbol(std::move(symbol));
    } else {
        if (!IsFree(symbol->tsSymbol)) {
            AfxMessageBox("The symbol " + symbol->tsSymbol + " is already defined. Please type unique symbol!");
            if (!EditUntilFree(*symbol)) {
                return;
            }
        }
        storedOk = StoreRenamed(oldName, row, std::move(symbol));
    }
    if (!storedOk) {
        AfxMessageBox("Unable to update symbol!");
        return;
    }
    Changed();
}

bool CCompositeCommands::StoreRenamed(const std::string& oldName, int row, std::unique_ptr<CFormulaSymbol> symbol)
{
    CFormulaEngine& engine = m_document.GetFormulaEngine();
    if (!engine.RemoveSymbolByName(oldName)) {
        return false;
    }
    return engine.InsertSymbol(std::move(symbol), row);
}

void CCompositeCommands::OnDeleteCompositeSymbol(int row)
{
    const CFormulaSymbol* stored = At(row);
    if (stored == nullptr) {
        return;
    }
    const std::string name = stored->tsSymbol;
    if (m_document.IsCompositeCollected(name)) {
        AfxMessageBox("Please stop data collection before deleting of symbol!");
        return;
    }
    if (AfxMessageBox("Do you want to delete the symbol " + name + " ?", afx::kMbYesNo | afx::kMbIconQuestion) !=
        afx::kIdYes) {
        return;
    }
    if (m_document.GetFormulaEngine().RemoveSymbolByName(name)) {
        Changed();
    }
}

#include "server/app/commands/FindReplaceSymbols.h"

#include "framework/afx/MessageBox.h"
#include "server/app/commands/CommandDialogs.h"
#include "server/app/commands/CompositeDependents.h"
#include "server/symbols/document/QuoriantRTDoc.h"

void CFindReplaceSymbols::Run()
{
    if (m_document.IsCollecting()) {
        AfxMessageBox("Please stop data collection!");
        return;
    }
    SFindReplaceValues values;
    if (!m_dialog.Ask(values)) {
        return;
    }
    const std::string warning = Replace(values);
    if (!warning.empty()) {
        m_warning.Show(warning);
    }
}

std::string CFindReplaceSymbols::Replace(const SFindReplaceValues& values)
{
    SOutcome outcome;
    // A copy of the list: renaming moves the document's name index under the loop.
    const std::vector<CSymbolConfig> symbols(m_document.GetSymbols().begin(), m_document.GetSymbols().end());
    for (const CSymbolConfig& symbol : symbols) {
        if (Matches(symbol, values) && values.replaceInTsSymbol) {
            ReplaceOne(symbol, values, outcome);
        }
    }
    if (outcome.changed) {
        m_document.SetModifiedFlag();
        m_document.UpdateAllViews();
    }
    return WarningText(outcome);
}

bool CFindReplaceSymbols::Matches(const CSymbolConfig& symbol, const SFindReplaceValues& values)
{
    if (!values.findInTsSymbol && !values.findInVendorSymbol) {
        return false;
    }
    if (values.findInTsSymbol && symbol.tsSymbol.find(values.findTsSymbol) == std::string::npos) {
        return false;
    }
    return !values.findInVendorSymbol || symbol.vendorSymbol.find(values.findVendorSymbol) != std::string::npos;
}

void CFindReplaceSymbols::ReplaceOne(const CSymbolConfig& symbol, const SFindReplaceValues& values, SOutcome& outcome)
{
    CSymbolConfig renamed = symbol;
    renamed.tsSymbol = ReplaceAll(symbol.tsSymbol, values.findTsSymbol, values.replaceTsSymbol);
    if (values.replaceInVendorSymbol) {
        renamed.vendorSymbol = ReplaceAll(symbol.vendorSymbol, values.findVendorSymbol, values.replaceVendorSymbol);
    }
    if (renamed.tsSymbol.empty() || renamed.vendorSymbol.empty()) {
        outcome.emptied.push_back(symbol.tsSymbol);
        return;
    }
    const bool rename = renamed.tsSymbol != symbol.tsSymbol;
    if (rename && (!m_document.IsSymbolNameFree(renamed.tsSymbol) ||
                   !m_document.GetFormulaEngine().IsNameFree(renamed.tsSymbol))) {
        outcome.taken[symbol.tsSymbol] = renamed.tsSymbol;
        return;
    }
    if (!rename && renamed.vendorSymbol == symbol.vendorSymbol) {
        return;
    }
    if (rename) {
        const std::string dependents = CCompositeDependents::Warning(m_document.GetFormulaEngine(), symbol.tsSymbol);
        if (!dependents.empty()) {
            outcome.dependents += dependents + "\r\n";
        }
    }
    outcome.changed = m_document.UpdateSymbol(symbol.tsSymbol, renamed) || outcome.changed;
}

std::string CFindReplaceSymbols::WarningText(const SOutcome& outcome)
{
    std::string text;
    if (!outcome.taken.empty()) {
        text += "Unable to replace! Symbols already exist:\r\n\r\n";
        for (const auto& [oldName, newName] : outcome.taken) {
            text += oldName + " with " + newName + "\r\n";
        }
    }
    if (!outcome.emptied.empty()) {
        text += std::string(text.empty() ? "" : "\r\n") + "Unable to replace! The symbol would be empty:\r\n\r\n";
        for (const std::string& name : outcome.emptied) {
            text += name + "\r\n";
        }
    }
    if (!outcome.dependents.empty()) {
        text += std::string(text.empty() ? "" : "\r\n") + outcome.dependents;
    }
    return text;
}

std::string CFindReplaceSymbols::ReplaceAll(const std::string& text, const std::string& find,
                                            const std::string& replacement)
{
    if (find.empty()) {
        return text;
    }
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        result.append(text, from, at - from).append(replacement);
        from = at + find.size();
    }
    return result.append(text, from, std::string::npos);
}

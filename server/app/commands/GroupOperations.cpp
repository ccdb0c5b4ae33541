#include "server/app/commands/GroupOperations.h"

#include "framework/afx/MessageBox.h"
#include "server/app/commands/CommandDialogs.h"
#include "server/symbols/document/QuoriantRTDoc.h"

void CGroupOperations::Run(EKind kind)
{
    if (m_document.IsCollecting()) {
        AfxMessageBox("Please stop the data collection before changing configuration!");
        return;
    }
    std::vector<std::uint32_t> positions;
    if (!m_chooser.Choose(m_document, positions)) {
        m_document.UpdateAllViews();
        return;
    }
    CSymbolConfig settings;
    if (!m_settings.Edit(settings)) {
        return;
    }
    if (Apply(kind, settings, positions)) {
        m_document.SetModifiedFlag();
    }
    m_document.UpdateAllViews();
}

bool CGroupOperations::Apply(EKind kind, const CSymbolConfig& settings, const std::vector<std::uint32_t>& positions)
{
    // Names first: the positions were taken before the settings dialog ran.
    std::vector<std::string> names;
    for (const std::uint32_t position : positions) {
        CSymbolConfig* symbol = nullptr;
        if (position < static_cast<std::uint32_t>(m_document.GetSymbolCount()) &&
            m_document.GetSymbolAt(static_cast<int>(position), symbol)) {
            names.push_back(symbol->tsSymbol);
        }
    }
    bool changed = false;
    for (const std::string& name : names) {
        CSymbolConfig symbol;
        if (!m_document.GetSymbol(name, symbol)) {
            continue;
        }
        if (kind == recalculation) {
            CopyRecalculation(settings, symbol);
        } else {
            CopyReconnection(settings, symbol);
        }
        changed = m_document.UpdateSymbol(name, symbol) || changed;
    }
    return changed;
}

void CGroupOperations::CopyRecalculation(const CSymbolConfig& from, CSymbolConfig& to)
{
    to.calcTradePrice = from.calcTradePrice;
    to.tradePriceSource = from.tradePriceSource;
    to.calcTradeVolume = from.calcTradeVolume;
    to.tradeVolumeSource = from.tradeVolumeSource;
    to.omitZeroVolumeTrade = from.omitZeroVolumeTrade;
    to.omitZeroSizeAsk = from.omitZeroSizeAsk;
    to.omitZeroSizeBid = from.omitZeroSizeBid;
    to.schedule = from.schedule;
    to.useDataFilter = from.useDataFilter;
    // The settings carry only a chosen library's path: the symbol keeps its library's name, and
    // keeps its path too when no library was chosen.
    if (!from.dataFilter.path.empty()) {
        to.dataFilter.path = from.dataFilter.path;
    }
}

void CGroupOperations::CopyReconnection(const CSymbolConfig& from, CSymbolConfig& to)
{
    to.reconnect = from.reconnect;
}

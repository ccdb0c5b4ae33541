#include "server/symbols/document/SymbolIndex.h"

#include <algorithm>

void CSymbolIndex::Rebuild(const CSymbolConfigArray& symbols)
{
    m_positions.clear();
    m_vendorCounts.clear();
    m_shadowed = 0;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        Added(symbols[i], static_cast<int>(i));
    }
}

void CSymbolIndex::Added(const CSymbolConfig& symbol, int position)
{
    if (!m_positions.emplace(symbol.tsSymbol, position).second) {
        ++m_shadowed;
    }
    CountVendor(symbol.vendorSymbol, 1);
}

void CSymbolIndex::Replaced(const CSymbolConfigArray& symbols, int position, const std::string& oldName,
                            const std::string& oldVendorSymbol)
{
    const CSymbolConfig& now = symbols[static_cast<std::size_t>(position)];
    if (now.tsSymbol != oldName && m_shadowed != 0) {
        Rebuild(symbols);
        return;
    }
    if (now.vendorSymbol != oldVendorSymbol) {
        CountVendor(oldVendorSymbol, -1);
        CountVendor(now.vendorSymbol, 1);
    }
    if (now.tsSymbol != oldName) {
        RenameInPlace(position, oldName, now.tsSymbol);
    }
}

// With no name held twice, the old name is this symbol's alone.
void CSymbolIndex::RenameInPlace(int position, const std::string& from, const std::string& to)
{
    m_positions.erase(from);
    const auto [at, added] = m_positions.emplace(to, position);
    if (!added) {
        // Renamed onto a name another symbol has: the first of the two keeps the index.
        at->second = std::min(at->second, position);
        ++m_shadowed;
    }
}

void CSymbolIndex::CountVendor(const std::string& vendorSymbol, int change)
{
    const auto at = m_vendorCounts.find(vendorSymbol);
    if (at == m_vendorCounts.end()) {
        if (change > 0) {
            m_vendorCounts.emplace(vendorSymbol, change);
        }
        return;
    }
    at->second += change;
    if (at->second <= 0) {
        m_vendorCounts.erase(at);
    }
}

int CSymbolIndex::Find(const std::string& name) const
{
    const auto at = m_positions.find(name);
    return at == m_positions.end() ? -1 : at->second;
}

void CSymbolIndex::AppendNames(std::vector<std::string>& names) const
{
    for (const auto& entry : m_positions) {
        names.push_back(entry.first);
    }
}

#pragma once

#include "server/symbols/config/SymbolConfigArray.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// The document's lookups of its symbol array by key: each name to the position of the first
// symbol that has it, and how many symbols have each vendor symbol. The document keeps it up
// to date with every change of the array (a rename moves one name), so that subscribing,
// editing and importing never walk the array. Removals and sorts move every later position,
// and rebuild it.
class CSymbolIndex {
public:
    void Rebuild(const CSymbolConfigArray& symbols);
    // The symbol just appended at `position`.
    void Added(const CSymbolConfig& symbol, int position);
    // The symbol at `position` of `symbols`, named `oldName` with `oldVendorSymbol` before, was
    // replaced.
    void Replaced(const CSymbolConfigArray& symbols, int position, const std::string& oldName,
                  const std::string& oldVendorSymbol);

    // The position of the first symbol with that name, or -1.
    int Find(const std::string& name) const;
    bool HasVendorSymbol(const std::string& vendorSymbol) const { return m_vendorCounts.count(vendorSymbol) != 0; }
    // Every name once, in the index's own (byte) order.
    void AppendNames(std::vector<std::string>& names) const;

private:
    void RenameInPlace(int position, const std::string& from, const std::string& to);
    void CountVendor(const std::string& vendorSymbol, int change);

    std::map<std::string, int> m_positions;
    std::unordered_map<std::string, int> m_vendorCounts;
    // Symbols whose name an earlier symbol already has (a file may hold such): while there
    // are any, a rename must look for the next holder of the old name, so it rebuilds.
    std::size_t m_shadowed = 0;
};

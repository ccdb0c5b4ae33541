#include "server/symbols/document/CollectionIndex.h"

#include <algorithm>

void CCollectionIndex::Added(Entry entry)
{
    m_byKey[entry->key].push_back(entry);
    for (const CSymbolConfig& symbol : entry->symbols) {
        m_byName[symbol.tsSymbol].push_back(entry);
    }
}

void CCollectionIndex::Removed(Entry entry)
{
    Drop(m_byKey, entry->key, entry);
    for (const CSymbolConfig& symbol : entry->symbols) {
        Drop(m_byName, symbol.tsSymbol, entry);
    }
}

const CCollectionIndex::Entries& CCollectionIndex::Lookup(const Map& map, const std::string& text)
{
    static const Entries none;
    const auto at = map.find(text);
    return at == map.end() ? none : at->second;
}

void CCollectionIndex::Drop(Map& map, const std::string& text, Entry entry)
{
    const auto at = map.find(text);
    if (at == map.end()) {
        return;
    }
    Entries& entries = at->second;
    // Erased, not swapped out: the rest keep their list order.
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    if (entries.empty()) {
        map.erase(at);
    }
}

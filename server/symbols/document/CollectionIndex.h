#pragma once

#include "server/symbols/formulas/ExecutingRealTimeRequest.h"

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

// The document's lookups of its collection list: the entries of each request key and the
// entries whose symbol list holds each name, both in list order. A feed record, a subscription
// and the formulas' price callback find their entries through it without walking the list,
// which holds one entry per collected symbol.
class CCollectionIndex {
public:
    using Entry = std::list<CExecutingRealTimeRequest>::iterator;
    using Entries = std::vector<Entry>;

    // The entry just appended to the end of the list.
    void Added(Entry entry);
    // The entry about to leave the list.
    void Removed(Entry entry);

    const Entries& WithKey(const std::string& key) const { return Lookup(m_byKey, key); }
    const Entries& Holding(const std::string& name) const { return Lookup(m_byName, name); }

private:
    using Map = std::unordered_map<std::string, Entries>;

    static const Entries& Lookup(const Map& map, const std::string& text);
    static void Drop(Map& map, const std::string& text, Entry entry);

    Map m_byKey;
    Map m_byName;
};

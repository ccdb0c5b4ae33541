#pragma once

#include "server/symbols/config/SymbolConfig.h"

#include <string>
#include <vector>

// The configured symbols of a symbol set, by value, in display order.
class CSymbolConfigArray : public std::vector<CSymbolConfig> {
public:
    // Appends a default record and assigns `config` to it, so an added symbol keeps the
    // current version (a copy-constructed one would carry none). Returns its index.
    int Add(const CSymbolConfig& config);

    // True when some symbol's "No data" rule is "Reconnect all".
    bool FindReconnectAll() const;
    // Appends the vendor symbol of every symbol whose "No data" rule is "Notify", in order and
    // without separator; true when it appended any.
    bool GetNotifyNames(std::string& out) const;
};

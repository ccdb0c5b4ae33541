#include "server/symbols/config/SymbolConfigArray.h"

#include <utility>

int CSymbolConfigArray::Add(const CSymbolConfig& config)
{
    // Assigned into a record of its own first: `config` may be an element of this array.
    CSymbolConfig added;
    added = config;
    push_back(std::move(added));
    return static_cast<int>(size()) - 1;
}

bool CSymbolConfigArray::FindReconnectAll() const
{
    for (const CSymbolConfig& config : *this) {
        if (config.reconnect.action == SReconnectInfo::reconnectAll) {
            return true;
        }
    }
    return false;
}

bool CSymbolConfigArray::GetNotifyNames(std::string& out) const
{
    bool appended = false;
    for (const CSymbolConfig& config : *this) {
        if (config.reconnect.action == SReconnectInfo::notify) {
            out += config.vendorSymbol;
            appended = true;
        }
    }
    return appended;
}

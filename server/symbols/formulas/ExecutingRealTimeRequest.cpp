#include "server/symbols/formulas/ExecutingRealTimeRequest.h"

CExecutingRealTimeRequest::CExecutingRealTimeRequest(const CExecutingRealTimeRequest& other)
{
    *this = other;
}

CExecutingRealTimeRequest& CExecutingRealTimeRequest::operator=(const CExecutingRealTimeRequest& other)
{
    if (this == &other) {
        return *this;
    }
    nameIndex.clear();
    for (const auto& entry : other.nameIndex) {
        nameIndex.emplace(entry.first, entry.second);
    }
    symbols.clear();
    for (const CSymbolConfig& config : other.symbols) {
        symbols.Add(config);
    }
    state = other.state;
    key = other.key;
    return *this;
}

CTradeDataRecordDword* CExecutingRealTimeRequest::FindQuote(const std::string& name)
{
    const auto it = nameIndex.find(name);
    return it != nameIndex.end() ? &it->second : nullptr;
}

const CTradeDataRecordDword* CExecutingRealTimeRequest::FindQuote(const std::string& name) const
{
    const auto it = nameIndex.find(name);
    return it != nameIndex.end() ? &it->second : nullptr;
}

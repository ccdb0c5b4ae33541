#pragma once

#include "server/feed/records/TradeDataRecordDword.h"
#include "server/symbols/config/SymbolConfigArray.h"

#include <cstdint>
#include <map>
#include <string>

// One collection entry of the symbol-set document: a collected symbol's configuration copy,
// its quote record and its request key. The entry owns its quote records; a copy owns copies.
class CExecutingRealTimeRequest {
public:
    CExecutingRealTimeRequest() = default;
    CExecutingRealTimeRequest(const CExecutingRealTimeRequest& other);
    // Copies the quote map, the symbol list, the state and the key.
    CExecutingRealTimeRequest& operator=(const CExecutingRealTimeRequest& other);
    virtual ~CExecutingRealTimeRequest() = default;

    // The quote record kept for a symbol name, or null.
    CTradeDataRecordDword* FindQuote(const std::string& name);
    const CTradeDataRecordDword* FindQuote(const std::string& name) const;

    std::string key;
    std::uint32_t state = 0;
    CSymbolConfigArray symbols;
    // The quote map: a symbol's tsSymbol -> its quote record.
    std::map<std::string, CTradeDataRecordDword> nameIndex;
};

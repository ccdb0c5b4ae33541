#include "server/symbols/document/RequestKey.h"

#include "server/feed/records/VendorData.h"
#include "server/symbols/config/SymbolConfig.h"

#include <cstdio>

namespace {

constexpr const char* kSeparator = "/\\";

}  // namespace

std::string BuildRequestKey(const std::string& symbol, const std::string& secType, const std::string& expiry,
                            const std::string& exchange, const std::string& currency, double strike,
                            const std::string& right, const std::string& localSymbol)
{
    char strikeText[64];
    std::snprintf(strikeText, sizeof strikeText, "%.5f", strike);
    std::string key = symbol;
    for (const std::string* part : {&secType, &expiry, &exchange, &currency}) {
        key += kSeparator;
        key += *part;
    }
    key += kSeparator;
    key += strikeText;
    key += kSeparator;
    key += right;
    key += kSeparator;
    key += localSymbol;
    return key;
}

std::string BuildRequestKey(const CSymbolConfig& config)
{
    const Contract& c = config.contract;
    return BuildRequestKey(config.vendorSymbol, c.secType, c.expiry, c.exchange, c.currency, c.strike, c.right,
                           c.localSymbol);
}

std::string BuildRequestKey(const CVendorData& record)
{
    return BuildRequestKey(record.m_symbol, record.m_secType, record.m_expiry, record.m_exchange, record.m_currency,
                           record.m_strike, record.m_right, record.m_localSymbol);
}

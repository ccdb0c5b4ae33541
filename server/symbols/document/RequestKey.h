#pragma once

#include <string>

class CSymbolConfig;
class CVendorData;

// The text that meets a subscription with its ticks: the vendor symbol, then security type,
// expiry, exchange, currency, strike ("%.5f"), right and local symbol, each of those seven
// preceded by "/\". Built the same way from a symbol configuration and from a feed record.
std::string BuildRequestKey(const std::string& symbol, const std::string& secType, const std::string& expiry,
                            const std::string& exchange, const std::string& currency, double strike,
                            const std::string& right, const std::string& localSymbol);
std::string BuildRequestKey(const CSymbolConfig& config);
std::string BuildRequestKey(const CVendorData& record);

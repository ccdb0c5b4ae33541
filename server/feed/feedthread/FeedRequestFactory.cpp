#include "server/feed/feedthread/FeedRequestFactory.h"

// The feed's requests come from the symbol set's configuration, which links nothing of the feed.
#include "server/symbols/config/SymbolConfig.h"

CRuvFeedMessage CFeedRequestFactory::FromSymbol(const CSymbolConfig& symbol, std::uint32_t action)
{
    CRuvFeedMessage message;
    message.m_kind = CRuvFeedMessage::realTime;
    CRuvRealTimeRequest& request = message.m_request;
    const Contract& contract = symbol.contract;
    request.m_action = action;
    request.m_vendorSymbol = symbol.vendorSymbol;
    request.m_secondSymbolText = symbol.exchange;
    request.m_contractId = static_cast<std::uint32_t>(contract.conId);
    request.m_symbol = contract.symbol;
    request.m_secType = contract.secType;
    request.m_expiry = contract.expiry;
    request.m_strike = contract.strike;
    request.m_right = contract.right;
    request.m_multiplier = contract.multiplier;
    request.m_exchange = contract.exchange;
    request.m_primaryExchange =
        action == CRuvRealTimeRequest::unadvise ? contract.primaryExchange : contract.exchange;
    request.m_currency = contract.currency;
    request.m_localSymbol = contract.localSymbol;
    request.m_includeExpired = contract.includeExpired ? 1 : 0;
    request.m_secIdType = contract.secIdType;
    request.m_secId = contract.secId;
    request.m_configurationWord = symbol.dontWaitForVolume;
    return message;
}

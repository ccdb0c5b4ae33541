#include "neighbours/tws-simulator/SimContractTable.h"

namespace {

SimDetails Future(long long conId, const char* expiry, const char* localSymbol)
{
    SimDetails details;
    SimContract& c = details.contract;
    c.conId = conId;
    c.symbol = "ES";
    c.secType = "FUT";
    c.expiry = expiry;
    c.multiplier = "50";
    c.exchange = "GLOBEX";
    c.currency = "USD";
    c.localSymbol = localSymbol;
    c.tradingClass = "ES";
    details.marketName = "ES";
    details.minTick = 0.25;
    details.orderTypes = "LMT,MKT,STP";
    details.validExchanges = "GLOBEX";
    details.longName = "E-mini S&P 500";
    details.timeZoneId = "US/Central";
    return details;
}

SimDetails Stock(long long conId, const char* symbol, const char* primary, const char* longName)
{
    SimDetails details;
    SimContract& c = details.contract;
    c.conId = conId;
    c.symbol = symbol;
    c.secType = "STK";
    c.exchange = "SMART";
    c.currency = "USD";
    c.localSymbol = symbol;
    c.tradingClass = primary;
    details.marketName = primary;
    details.minTick = 0.01;
    details.orderTypes = "LMT,MKT,STP";
    details.validExchanges = std::string("SMART,") + primary;
    details.longName = longName;
    details.timeZoneId = "US/Eastern";
    return details;
}

const std::vector<SimDetails>& Contracts()
{
    // The sample set's stocks, and the E-mini S&P 500 futures of the next two quarters.
    static const std::vector<SimDetails> contracts = {
        Stock(265598, "AAPL", "NASDAQ", "Apple Inc"),
        Stock(272093, "MSFT", "NASDAQ", "Microsoft Corp"),
        Stock(8314, "IBM", "NYSE", "International Business Machines"),
        Future(495512563, "20261218", "ESZ6"),
        Future(551601561, "20270319", "ESH7"),
    };
    return contracts;
}

bool Agrees(const std::string& asked, const std::string& listed) { return asked.empty() || asked == listed; }

bool Matches(const SimContract& request, const SimContract& listed)
{
    return request.secType == listed.secType && listed.expiry.compare(0, request.expiry.size(), request.expiry) == 0 &&
           Agrees(request.exchange, listed.exchange) && Agrees(request.currency, listed.currency);
}

}  // namespace

bool CSimContractTable::IsSearch(const SimContract& request)
{
    return request.conId == 0 && request.expiry.empty() && request.exchange.empty() && request.currency.empty() &&
           request.localSymbol.empty();
}

bool CSimContractTable::Find(const SimContract& request, std::vector<SimDetails>& matches)
{
    bool known = false;
    for (const SimDetails& details : Contracts()) {
        if (details.contract.symbol != request.symbol) {
            continue;
        }
        known = true;
        if (Matches(request, details.contract)) {
            matches.push_back(details);
        }
    }
    return known;
}

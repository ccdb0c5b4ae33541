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

const std::vector<SimDetails>& Contracts()
{
    // The E-mini S&P 500 futures of the next two quarters.
    static const std::vector<SimDetails> contracts = {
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

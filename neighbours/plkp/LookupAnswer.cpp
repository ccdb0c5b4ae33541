#include "neighbours/plkp/LookupAnswer.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

std::size_t TypeRank(const std::string& secType)
{
    const auto& types = CLookupAnswer::SecurityTypes();
    return static_cast<std::size_t>(std::find(types.begin(), types.end(), secType) - types.begin());
}

std::string StrikeText(double strike)
{
    if (strike == 0.0) {
        return {};
    }
    char text[40];
    std::snprintf(text, sizeof text, "%g", strike);
    return text;
}

}  // namespace

const std::vector<std::string>& CLookupAnswer::SecurityTypes()
{
    static const std::vector<std::string> types = {"FUT", "STK", "IND", "CASH", "CMDTY", "OPT", "FOP"};
    return types;
}

void CLookupAnswer::Add(std::vector<TIbContract>& contracts, const TIbContract& contract)
{
    if (contracts.size() < kMaxContracts) {
        contracts.push_back(contract);
    }
}

void CLookupAnswer::Order(std::vector<TIbContract>& contracts)
{
    const auto key = [](const TIbContract& c) {
        return std::make_tuple(TypeRank(c.SecType), c.Expiry.Data, c.Strike, c.Right.Data, c.Exchange.Data,
                               c.Currency.Data, c.LocalSymbol.Data);
    };
    std::stable_sort(contracts.begin(), contracts.end(),
                     [&](const TIbContract& a, const TIbContract& b) { return key(a) < key(b); });
    contracts.erase(std::unique(contracts.begin(), contracts.end(),
                                [](const TIbContract& a, const TIbContract& b) { return a.IsEqual(&b); }),
                    contracts.end());
}

std::vector<std::string> CLookupAnswer::RowTexts(const TIbContract& contract)
{
    return {contract.Symbol,   contract.SecType,  contract.Expiry,   StrikeText(contract.Strike),
            contract.Right,    contract.Exchange, contract.Currency, contract.LocalSymbol};
}

SLookupContract CLookupAnswer::ToRecord(const TIbContract& contract)
{
    SLookupContract record{};
    record.Version = contract.Version;
    record.Symbol = contract.Symbol.Data.c_str();
    record.SecType = contract.SecType.Data.c_str();
    record.Expiry = contract.Expiry.Data.c_str();
    record.Strike = contract.Strike;
    record.Right = contract.Right.Data.c_str();
    record.Exchange = contract.Exchange.Data.c_str();
    record.Currency = contract.Currency.Data.c_str();
    record.LocalSymbol = contract.LocalSymbol.Data.c_str();
    record.MarketName = contract.MarketName.Data.c_str();
    record.TradingClass = contract.TradingClass.Data.c_str();
    record.Conid = contract.Conid;
    record.MinTick = contract.MinTick;
    record.Multiplier = contract.Multiplier.Data.c_str();
    record.OrderTypes = contract.OrderTypes.Data.c_str();
    record.ValidExchanges = contract.ValidExchanges.Data.c_str();
    record.UserSymbol = contract.UserSymbol.Data.c_str();
    return record;
}

#include "server/app/symbolsheet/ContractPageRules.h"

#include "server/app/symbolsheet/ContractExpiry.h"
#include "server/app/symbolsheet/SecurityTypeTable.h"
#include "server/symbols/config/SymbolConfig.h"

#include <cctype>
#include <cmath>

namespace {

const std::string kCheckTws = "\r\nCheck your IB TWS for correct information.";

std::string FillIn(const std::string& field)
{
    return "Please fill " + field + " field under \"IB TWS information\" group!" + kCheckTws;
}

const char* const kInvalidExpiry =
    "Expiration date is invalid! \r\nExpiration date should have format YYYYMM or YYYYMMDD, where YYYY is year of "
    "expiration, MM is month of expiration and DD is day of expiration.";
const char* const kInvalidStrike = "Strike price is invalid! \r\nCheck your IB TWS for correct information.";
// A configuration can carry a category code this version does not know (an edited file, a
// newer table); the page says so rather than refusing to close without a word.
const char* const kUnknownCategory =
    "The category of this symbol is not known.\r\nPlease choose a Category under \"IB TWS information\" group.";

std::string Text(const char* text, std::size_t limit = std::string::npos)
{
    if (text == nullptr) {
        return {};
    }
    std::string value(text);
    return value.size() > limit ? value.substr(0, limit) : value;
}

CContractPageRules::LeaveCheck Refuse(const std::string& message) { return {false, message}; }

}  // namespace

std::string CContractPageRules::Upper(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

void CContractPageRules::Load(const CSymbolConfig& config, SContractPageValues& values)
{
    values.tsSymbol = config.tsSymbol;
    values.ibSymbol = config.vendorSymbol;
    values.dontWaitForVolume = config.dontWaitForVolume != 0;
    values.active = config.active != 0;
    values.currency = config.contract.currency;
    values.exchange = config.contract.exchange;
    values.expiry = config.contract.expiry;
    values.right = config.contract.right;
    values.strike = config.contract.strike;
    values.multiplier = config.contract.multiplier;
    values.localSymbol = config.contract.localSymbol;
}

void CContractPageRules::Store(const SContractPageValues& values, const Selection& selection, CSymbolConfig& config)
{
    config.tsSymbol = Upper(values.tsSymbol);
    config.vendorSymbol = values.ibSymbol;
    config.dontWaitForVolume = values.dontWaitForVolume != 0;
    config.active = values.active != 0;
    if (selection.hasCategory) {
        config.securityTypeCode = selection.categoryCode;
        config.securityTypeName = selection.categoryText;
    }
    if (selection.collectionTemplate != nullptr) {
        config.collectionTemplate = *selection.collectionTemplate;
        config.templateName = selection.collectionTemplate->name;
    }
    config.exchange = values.exchange;
    Contract& contract = config.contract;
    contract.exchange = values.exchange;
    contract.currency = values.currency;
    contract.expiry = values.expiry;
    contract.right = values.right;
    contract.strike = values.strike;
    contract.secType = values.typeText;
    contract.symbol = values.ibSymbol;
    contract.multiplier = values.multiplier;
    contract.localSymbol = values.localSymbol;
}

CContractPageRules::LeaveCheck CContractPageRules::CheckLeave(std::uint32_t code, const SContractPageValues& values)
{
    const auto row = CSecurityTypeTable::FindByCode(code);
    if (!row) {
        return Refuse(kUnknownCategory);
    }
    if (values.ibSymbol.empty()) {
        return Refuse(FillIn("Symbol"));
    }
    if (values.exchange.empty()) {
        return Refuse(FillIn("Exchange"));
    }
    // Options are read as futures are: the lookup reports their last trading day in full.
    if (row->expiry) {
        if (values.expiry.empty()) {
            return Refuse(FillIn("Expiry"));
        }
        if (!CContractExpiry::IsValidDate(values.expiry)) {
            return Refuse(kInvalidExpiry);
        }
    }
    if (row->right) {
        if (values.right.empty()) {
            return Refuse(FillIn("PUT/CALL"));
        }
        if (values.strike == 0.0) {
            return Refuse(kInvalidStrike);
        }
    }
    if (code == 12 && values.currency.empty()) {
        return Refuse(FillIn("Currency"));
    }
    return {true, {}};
}

void CContractPageRules::ApplyAutomaticTsSymbol(SContractPageValues& values)
{
    if (!values.tsSymbol.empty()) {
        return;
    }
    const std::string& type = values.typeText;
    std::string symbol;
    if (type == "STK" || type == "CMDTY" || type == "IND") {
        symbol = values.ibSymbol;
    } else if (type == "CASH") {
        symbol = values.ibSymbol + values.currency;
    } else if (type == "FUT") {
        if (CContractExpiry::HasMonthCode(values.expiry)) {
            symbol = values.ibSymbol + " " + CContractExpiry::MonthCode(values.expiry);
        }
    } else {
        if (CContractExpiry::HasMonthCode(values.expiry)) {
            symbol = values.ibSymbol + " " + CContractExpiry::MonthCode(values.expiry);
        }
        // The strike's whole part, cut towards zero; a strike beyond the integers gives none.
        const double whole = std::trunc(values.strike);
        if (std::isfinite(whole) && std::fabs(whole) < 1e15) {
            symbol += std::to_string(static_cast<long long>(whole));
        }
    }
    values.tsSymbol = Upper(symbol);
}

std::string CContractPageRules::ConstructTsSymbol(SContractPageValues& values)
{
    if (!CContractExpiry::HasMonthCode(values.expiry)) {
        values.tsSymbol = Upper(values.ibSymbol + " ??");
        return kWrongExpiration;
    }
    values.tsSymbol = Upper(values.ibSymbol + " " + CContractExpiry::MonthCode(values.expiry));
    return {};
}

void CContractPageRules::TakeLookup(const SLookupContract& contract, SContractPageValues& values)
{
    values.ibSymbol = Text(contract.Symbol);
    values.exchange = Text(contract.Exchange);
    values.typeText = Text(contract.SecType);
    // A last trading day may come with its time of day; the page keeps the date.
    values.expiry = Text(contract.Expiry, 8);
    values.right = Text(contract.Right);
    values.currency = Text(contract.Currency);
    values.strike = contract.Strike;
    values.multiplier = Text(contract.Multiplier);
    values.localSymbol = Text(contract.LocalSymbol);
}

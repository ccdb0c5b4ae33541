#include "server/app/download/DownloadOrderBuilder.h"

#include "server/feed/timezones/TimeZoneList.h"
#include "server/symbols/config/SymbolConfig.h"

SIBLoad CDownloadOrderBuilder::Build(const CSymbolConfig& symbol, const COleDateTime& now) const
{
    SIBLoad order(now);
    order.m_useRTH = m_settings.regularHoursOnly;
    order.m_rangeType = m_settings.rangeKind;
    order.m_firstDate = m_settings.firstDate;
    order.m_lastDate = m_settings.lastDate;
    order.m_exportMode = m_mode;
    order.m_dataTypes = DataTypes();
    order.m_daysBack = m_settings.daysBack;
    order.m_dataKind = m_settings.recordType;
    if (m_mode == kDirectMode) {
        FillDirect(order);
    } else if (m_mode == kTextMode) {
        FillText(order);
    }
    FillSymbol(order, symbol);
    return order;
}

std::uint32_t CDownloadOrderBuilder::DataTypes() const
{
    return (m_settings.oneDay ? SIBLoad::kDaily : 0u) | (m_settings.oneMinute ? SIBLoad::kOneMinute : 0u) |
           (m_settings.oneTick ? SIBLoad::kTicks : 0u) | (m_settings.fiveMinutes ? SIBLoad::kFiveMinutes : 0u);
}

void CDownloadOrderBuilder::FillDirect(SIBLoad& order) const
{
    order.m_forceTrades = m_settings.asTrade ? 1u : 0u;
    order.m_convertZone = m_settings.convertToUtc ? 1u : 0u;
    order.m_addTimeOffset = m_settings.addSeconds ? 1u : 0u;
    order.m_timeOffset = m_settings.seconds;
    order.m_timeZone = m_settings.directTimeZone;
}

void CDownloadOrderBuilder::FillText(SIBLoad& order) const
{
    order.m_textLayout = m_settings.textFormat;
    order.m_timeZone = m_settings.textTimeZone;
    order.m_separator = m_settings.textSeparator;
    order.m_decimals = m_settings.textDigits;
}

void CDownloadOrderBuilder::FillSymbol(SIBLoad& order, const CSymbolConfig& symbol)
{
    order.m_multiplyPrices = symbol.multiplyPrice;
    order.m_dividePrices = symbol.dividePrice;
    order.m_invertPrices = symbol.divideByPrice;
    order.m_multiplier = symbol.multiplyValue;
    order.m_divisor = symbol.divideValue;
    order.m_numerator = symbol.divideByValue;
    order.m_symbolName = symbol.tsSymbol;
    const Contract& contract = symbol.contract;
    order.m_strike = contract.strike;
    order.m_contractSymbol = contract.symbol;
    order.m_exchange = contract.exchange;
    order.m_expiry = contract.expiry;
    order.m_secType = contract.secType;
    order.m_right = contract.right;
    order.m_currency = contract.currency;
    order.m_localSymbol = contract.localSymbol;
    order.m_multiplierText = contract.multiplier;
}

bool CDownloadOrderBuilder::ConvertRangeToUtc(SDownloadSettings& settings, const CTimeZoneList& zones,
                                              const std::string& machineStandardName)
{
    TimeZoneInfo zone;
    if (machineStandardName.empty() || !zones.GetTimeZone(machineStandardName, zone)) {
        return false;
    }
    CTimeZoneList::ApplyTimeZoneBias(settings.firstDate, zone);
    CTimeZoneList::ApplyTimeZoneBias(settings.lastDate, zone);
    return true;
}

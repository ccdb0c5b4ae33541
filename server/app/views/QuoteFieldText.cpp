#include "server/app/views/QuoteFieldText.h"

#include <cstdio>

std::string CQuoteFieldText::Text(const CTradeDataRecordDword& quote, int field, const ILocalTime& local)
{
    switch (field) {
    case symbol:
        return quote.m_symbol;
    case lastUpdate:
        return TimeText(quote.m_time, local);
    case lastTrade:
        return PriceText(quote.m_tradePrice, quote.m_tradeBase);
    case totalVolume:
        return std::to_string(quote.m_sessionVolume);
    case lastBid:
        return PriceText(quote.m_bid, quote.m_askBidBase);
    case lastAsk:
        return PriceText(quote.m_ask, quote.m_askBidBase);
    default:
        return std::string();
    }
}

std::string CQuoteFieldText::TimeText(const COleDateTime& utc, const ILocalTime& local)
{
    if (!utc.IsValid()) {
        return std::string();
    }
    return local.ToLocal(utc).Format(" %d/%m/%Y %H:%M:%S ");
}

std::string CQuoteFieldText::PriceText(std::int32_t value, std::uint32_t base)
{
    const double price = base == 0 ? 0.0 : static_cast<double>(value) / static_cast<double>(base);
    if (price == 0.0) {
        return std::string();
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", price);
    return text;
}

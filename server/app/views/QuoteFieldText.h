#pragma once

#include "server/app/views/LocalTime.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <string>

// The texts of a quote record's fields as both quote views show them. An empty text is the
// grid's default (an empty cell).
class CQuoteFieldText {
public:
    enum Field { symbol = 0, lastUpdate = 1, lastTrade = 2, totalVolume = 3, lastBid = 4, lastAsk = 5 };

    // Fields 0 to 5 of the record; any other field is empty.
    static std::string Text(const CTradeDataRecordDword& quote, int field, const ILocalTime& local);
    // The local time of the update as " %d/%m/%Y %H:%M:%S " (with the blanks); empty when the
    // record's time is not valid.
    static std::string TimeText(const COleDateTime& utc, const ILocalTime& local);
    // value / base with five decimals; 0 when the base is 0; empty when the value is 0.
    static std::string PriceText(std::int32_t value, std::uint32_t base);
};

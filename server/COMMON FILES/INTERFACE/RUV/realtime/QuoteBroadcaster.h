#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/realtime/DodureTradeMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/QuoteBroadcastSink.h"

class CRealTimeClientLog;
class CTradeDataRecordDword;

// Turns one quote record of the real-time channel into what every authorised client gets: its
// prices brought onto the clients' bases, then a quote message when it has an ask or a bid,
// then a trade message when it has a trade price. Clients pick their symbols themselves.
class CQuoteBroadcaster {
public:
    explicit CQuoteBroadcaster(RealTimeTraceSwitches switches = {}, IRealTimeTrace* trace = nullptr);

    // Sends the record's messages; with a log, a copy of the record is kept for each message
    // sent. Returns how many messages went out (0 to 2). The record is rescaled in place.
    int BroadcastQuote(CTradeDataRecordDword& record, IQuoteBroadcastSink& sink, CRealTimeClientLog* log);

    static bool HasQuote(const CTradeDataRecordDword& record);
    static bool HasTrade(const CTradeDataRecordDword& record);

    CDodureTradeMessage& GetTradeMessage() { return m_tradeMessage; }

private:
    bool Send(const CTradeDataRecordDword& record, std::uint32_t kind, IQuoteBroadcastSink& sink,
              CRealTimeClientLog* log);

    CDodureTradeMessage m_tradeMessage;
};

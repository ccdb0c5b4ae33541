#include "server/COMMON FILES/INTERFACE/RUV/realtime/QuoteBroadcaster.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientLog.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeRescale.h"
#include "server/feed/records/TradeDataRecordDword.h"

using Record = CTradeDataRecordDword;

CQuoteBroadcaster::CQuoteBroadcaster(RealTimeTraceSwitches switches, IRealTimeTrace* trace)
    : m_tradeMessage(switches, trace)
{
}

bool CQuoteBroadcaster::HasQuote(const CTradeDataRecordDword& record)
{
    return ((record.m_fieldMask & Record::askBit) != 0 && record.m_ask != 0) ||
           ((record.m_fieldMask & Record::bidBit) != 0 && record.m_bid != 0);
}

bool CQuoteBroadcaster::HasTrade(const CTradeDataRecordDword& record)
{
    return (record.m_fieldMask & Record::tradePriceBit) != 0 && record.m_tradePrice != 0;
}

int CQuoteBroadcaster::BroadcastQuote(CTradeDataRecordDword& record, IQuoteBroadcastSink& sink,
                                      CRealTimeClientLog* log)
{
    RescaleToClientBases(record);
    int sent = 0;
    if (HasQuote(record) && Send(record, ruv_realtime::kQuoteKind, sink, log)) {
        ++sent;
    }
    if (HasTrade(record) && Send(record, ruv_realtime::kTradeKind, sink, log)) {
        ++sent;
    }
    return sent;
}

bool CQuoteBroadcaster::Send(const CTradeDataRecordDword& record, std::uint32_t kind, IQuoteBroadcastSink& sink,
                             CRealTimeClientLog* log)
{
    if (!m_tradeMessage.BuildTradeMessage(record, 0, kind)) {
        return false;
    }
    sink.SendToAllClients(m_tradeMessage.GetMessage(), m_tradeMessage.GetLength());
    if (log != nullptr) {
        log->Add(record);
    }
    return true;
}

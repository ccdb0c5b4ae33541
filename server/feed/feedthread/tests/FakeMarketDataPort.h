#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"
#include "server/feed/feedthread/MarketDataPort.h"
#include "server/feed/records/VendorData.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Records what the market-data desk asks of the feed thread's surroundings.
class CFakeMarketDataPort : public IMarketDataPort {
public:
    struct Written {
        Announce code;
        CVendorData record;
    };

    void ReqMktData(int tickerId, const CRuvRealTimeRequest& request) override
    {
        placed.emplace_back(tickerId, request);
        if (onReqMktData) {
            onReqMktData(tickerId);
        }
    }
    void CancelMktData(int tickerId) override
    {
        cancelled.push_back(tickerId);
        if (onCancelMktData) {
            onCancelMktData(tickerId);
        }
    }
    bool WriteVendorData(const CVendorData& record, Announce code) override
    {
        if (channelFull) {
            return false;
        }
        written.push_back({code, record});
        return true;
    }
    void Pause(unsigned milliseconds) override { pausedMs += milliseconds; }
    void YieldSlice() override { ++yields; }
    void Trace(const char* function, const std::string& text) override
    {
        traces.push_back(std::string(function) + ": " + text);
    }

    // "{price,size,kind}" per field, e.g. "{1.5,0,1}{1.5,200,0}".
    static std::string Fields(const CVendorData& record)
    {
        std::string text;
        for (const CVendorField& field : record.m_fields) {
            char one[96];
            std::snprintf(one, sizeof one, "{%g,%u,%u}", field.m_value, field.m_size, field.m_kind);
            text += one;
        }
        return text;
    }

    // The fields of every tick record written, one entry per record.
    std::vector<std::string> TickRecords() const
    {
        std::vector<std::string> out;
        for (const Written& w : written) {
            if (w.code == newRecords) {
                out.push_back(Fields(w.record));
            }
        }
        return out;
    }

    std::vector<std::string> AnsweredSymbols() const
    {
        std::vector<std::string> out;
        for (const Written& w : written) {
            if (w.code == requestAnswered) {
                out.push_back(w.record.m_symbol);
            }
        }
        return out;
    }

    std::vector<std::pair<int, CRuvRealTimeRequest>> placed;
    std::vector<int> cancelled;
    std::vector<Written> written;
    std::vector<std::string> traces;
    unsigned pausedMs = 0;
    int yields = 0;
    bool channelFull = false;
    std::function<void(int)> onReqMktData;
    std::function<void(int)> onCancelMktData;
};

inline CRuvFeedMessage MakeRealTimeMessage(const std::string& vendorSymbol, std::uint32_t action,
                                           std::uint32_t dontWait = 0)
{
    CRuvFeedMessage message;
    message.m_kind = CRuvFeedMessage::realTime;
    message.m_request.m_action = action;
    message.m_request.m_vendorSymbol = vendorSymbol;
    message.m_request.m_symbol = vendorSymbol;
    message.m_request.m_secType = "STK";
    message.m_request.m_exchange = "SMART";
    message.m_request.m_primaryExchange = "NASDAQ";
    message.m_request.m_currency = "USD";
    message.m_request.m_configurationWord = dontWait;
    return message;
}

#pragma once

#include <string>

class CRuvRealTimeRequest;
class CVendorData;

// What the market-data side of the feed thread needs from its surroundings: the TWS
// connection, the feed channel with the main window behind it, the clock and the trace.
class IMarketDataPort {
public:
    // Codes of "FEEDTOMAINMESSAGE" that announce records in the feed channel.
    enum Announce : unsigned { newRecords = 1, requestAnswered = 13 };

    virtual ~IMarketDataPort() = default;

    // Subscribes the request's contract under the ticker id. Callbacks may run inside.
    virtual void ReqMktData(int tickerId, const CRuvRealTimeRequest& request) = 0;
    // Callbacks may run inside.
    virtual void CancelMktData(int tickerId) = 0;
    // Writes the record into the feed channel and, when it was written, announces it.
    virtual bool WriteVendorData(const CVendorData& record, Announce code) = 0;
    virtual void Pause(unsigned milliseconds) = 0;
    // Gives up the rest of the thread's time slice.
    virtual void YieldSlice() = 0;
    virtual void Trace(const char* function, const std::string& text) = 0;
};

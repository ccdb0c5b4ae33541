#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/RuvRealTimeRequest.h"
#include "server/feed/records/VendorData.h"

// Builds the feed records of the feed thread: one record per tick, carrying the contract of
// the subscription it answers, and the empty record that answers a request that could not be
// placed or was cancelled.
class CFeedRecordBuilder {
public:
    // The record for a tick of `kind` with its price and size. A bid, ask or last price of 0.0
    // gives no field; a size beside it adds a second field of the side's size kind. Other kinds
    // give a price field and a size field of their own kind, each when it is not 0. False
    // (and nothing to send) when there is no field.
    static bool BuildTick(int kind, double price, int size, const CRuvRealTimeRequest& request, CVendorData& out);
    // The request's identity and no fields.
    static CVendorData BuildEmpty(const CRuvRealTimeRequest& request);

private:
    static CVendorField MakeField(double value, int size, int kind);
};

#pragma once

#include "framework/tws/CommonDefs.h"
#include "framework/tws/ContractDetails.h"
#include "framework/tws/TickType.h"

#include <string>

// The callbacks of the TWS client layer. EClientSocket calls them on the thread that owns the
// socket: inside its own calls (errors 501, 502, 504) or from the socket's notifications.
// Every body is empty, so an implementer overrides only what it uses.
class EWrapper {
public:
    virtual ~EWrapper() = default;

    // A price tick. For bid, ask and last prices that carry a size, tickSize with the
    // matching size kind follows at once.
    virtual void tickPrice(TickerId tickerId, TickType field, double price, int canAutoExecute) {}
    virtual void tickSize(TickerId tickerId, TickType field, int size) {}

    // An error or notice from TWS, or one of our own (501, 502, 504, 507, 579). id -1 is a
    // notice not tied to a request.
    virtual void error(int id, int errorCode, const std::string& errorString) {}
    // A Windows socket error on an open connection; connectionClosed follows.
    virtual void winError(const std::string& str, int lastError) {}
    // The connection ended without eDisconnect: TWS closed it, it broke, or TWS sent
    // something we cannot read on from.
    virtual void connectionClosed() {}

    // TWS is ready for requests; requests made before this were held and go out now.
    virtual void nextValidId(OrderId orderId) {}
    virtual void managedAccounts(const std::string& accountsList) {}

    virtual void contractDetails(int reqId, const ContractDetails& contractDetails) {}
    virtual void contractDetailsEnd(int reqId) {}

    // One bar of a history answer. After the last bar of an answer one more call follows with
    // the date "finished-<start>-<end>" and -1 in every value.
    virtual void historicalData(TickerId reqId, const std::string& date, double open, double high, double low,
                                double close, int volume, int barCount, double WAP, int hasGaps) {}
};

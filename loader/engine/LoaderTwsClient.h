#pragma once

#include "framework/tws/Contract.h"

#include <string>

// The calls the download engine makes on the broker client. The window side forwards them to
// its EClientSocket; tests give a fake that plays TWS.
class ILoaderTwsClient {
public:
    virtual ~ILoaderTwsClient() = default;
    virtual bool eConnect(const char* host, unsigned int port, int clientId) = 0;
    virtual void eDisconnect() = 0;
    virtual int serverVersion() const = 0;
    virtual std::string TwsConnectionTime() const = 0;
    virtual void setServerLogLevel(int level) = 0;
    virtual void reqContractDetails(int reqId, const Contract& contract) = 0;
    virtual void reqHistoricalData(int tickerId, const Contract& contract, const std::string& endDateTime,
                                   const std::string& durationStr, const std::string& barSizeSetting,
                                   const std::string& whatToShow, int useRTH, int formatDate) = 0;
    virtual void cancelHistoricalData(int tickerId) = 0;
};

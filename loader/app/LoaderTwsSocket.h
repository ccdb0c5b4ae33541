#pragma once

#include "loader/engine/LoaderTwsClient.h"

#include <memory>

class EClientSocket;
class EWrapper;

// The engine's broker client on our EClientSocket. The socket needs its callback object when
// it is made and the engine needs this client when it is made, so the socket comes with
// SetWrapper; until then every call does nothing and a connect fails.
class CLoaderTwsSocket : public ILoaderTwsClient {
public:
    CLoaderTwsSocket();
    ~CLoaderTwsSocket() override;

    void SetWrapper(EWrapper* wrapper);

    bool eConnect(const char* host, unsigned int port, int clientId) override;
    void eDisconnect() override;
    int serverVersion() const override;
    std::string TwsConnectionTime() const override;
    void setServerLogLevel(int level) override;
    void reqContractDetails(int reqId, const Contract& contract) override;
    void reqHistoricalData(int tickerId, const Contract& contract, const std::string& endDateTime,
                           const std::string& durationStr, const std::string& barSizeSetting,
                           const std::string& whatToShow, int useRTH, int formatDate) override;
    void cancelHistoricalData(int tickerId) override;

private:
    std::unique_ptr<EClientSocket> m_socket;
};

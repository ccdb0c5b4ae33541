#include "loader/app/LoaderTwsSocket.h"

#include "framework/tws/EClientSocket.h"

CLoaderTwsSocket::CLoaderTwsSocket() = default;

CLoaderTwsSocket::~CLoaderTwsSocket() = default;

void CLoaderTwsSocket::SetWrapper(EWrapper* wrapper) { m_socket = std::make_unique<EClientSocket>(wrapper); }

bool CLoaderTwsSocket::eConnect(const char* host, unsigned int port, int clientId)
{
    return m_socket != nullptr && m_socket->eConnect(host, port, clientId);
}

void CLoaderTwsSocket::eDisconnect()
{
    if (m_socket != nullptr) {
        m_socket->eDisconnect();
    }
}

int CLoaderTwsSocket::serverVersion() const { return m_socket != nullptr ? m_socket->serverVersion() : 0; }

std::string CLoaderTwsSocket::TwsConnectionTime() const
{
    return m_socket != nullptr ? m_socket->TwsConnectionTime() : std::string();
}

void CLoaderTwsSocket::setServerLogLevel(int level)
{
    if (m_socket != nullptr) {
        m_socket->setServerLogLevel(level);
    }
}

void CLoaderTwsSocket::reqContractDetails(int reqId, const Contract& contract)
{
    if (m_socket != nullptr) {
        m_socket->reqContractDetails(reqId, contract);
    }
}

void CLoaderTwsSocket::reqHistoricalData(int tickerId, const Contract& contract, const std::string& endDateTime,
                                         const std::string& durationStr, const std::string& barSizeSetting,
                                         const std::string& whatToShow, int useRTH, int formatDate)
{
    if (m_socket != nullptr) {
        m_socket->reqHistoricalData(tickerId, contract, endDateTime, durationStr, barSizeSetting, whatToShow, useRTH,
                                    formatDate);
    }
}

void CLoaderTwsSocket::cancelHistoricalData(int tickerId)
{
    if (m_socket != nullptr) {
        m_socket->cancelHistoricalData(tickerId);
    }
}

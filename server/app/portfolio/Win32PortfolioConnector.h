#pragma once

#include "server/app/portfolio/PortfolioConnection.h"

// Makes connections to "ORDAM.ORSyncConnection.1" as a local server only: the platform's code
// runs in its own process, so a fault there cannot take the server down with it. COM is made
// ready on the calling thread for as long as the connector lives, when it was not already.
class CWin32PortfolioConnector : public IPortfolioConnector {
public:
    static constexpr const wchar_t* kProgId = L"ORDAM.ORSyncConnection.1";

    CWin32PortfolioConnector();
    ~CWin32PortfolioConnector() override;
    CWin32PortfolioConnector(const CWin32PortfolioConnector&) = delete;
    CWin32PortfolioConnector& operator=(const CWin32PortfolioConnector&) = delete;

    std::unique_ptr<IPortfolioConnection> Connect(std::int32_t& failure) override;

private:
    bool m_uninitialise = false;
};

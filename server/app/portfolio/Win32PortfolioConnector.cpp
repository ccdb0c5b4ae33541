#include "server/app/portfolio/Win32PortfolioConnector.h"

#include "server/app/portfolio/DataAccessConnection.h"

CWin32PortfolioConnector::CWin32PortfolioConnector()
{
    // S_FALSE (already initialised alike) is counted too; another apartment kind is used as it is.
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    m_uninitialise = SUCCEEDED(initialised);
}

CWin32PortfolioConnector::~CWin32PortfolioConnector()
{
    if (m_uninitialise) {
        CoUninitialize();
    }
}

namespace {

constexpr DWORD kRetryMs = 500;

HRESULT Create(const CLSID& clsid, CDispatchDriver& connection)
{
    return CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                            reinterpret_cast<void**>(connection.Out()));
}

}  // namespace

std::unique_ptr<IPortfolioConnection> CWin32PortfolioConnector::Connect(std::int32_t& failure)
{
    CLSID clsid = {};
    HRESULT result = CLSIDFromProgID(kProgId, &clsid);
    CDispatchDriver connection;
    if (SUCCEEDED(result)) {
        result = Create(clsid, connection);
    }
    // A server that was ending just as we asked: the next one starts on the second try.
    if (result == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE) || result == CO_E_SERVER_STOPPING) {
        Sleep(kRetryMs);
        result = Create(clsid, connection);
    }
    if (SUCCEEDED(result) && !connection) {
        result = E_NOINTERFACE;
    }
    if (FAILED(result)) {
        failure = static_cast<std::int32_t>(result);
        return nullptr;
    }
    return std::make_unique<CDataAccessConnection>(std::move(connection));
}

#pragma once

#include "loader/export/DirectExport.h"
#include "loader/export/DirectPacketBuilder.h"

#include <cstdint>
#include <string>

class CLoaderLog;
class CTimeZoneList;
class CTradingPlatformCheck;
class IDirectOutputClient;
class IDirectOutputInstaller;

// Sends a finished request's bars into the trading platform through its DVExternal object:
// the object is made for the one request (after checking the platform, and installing the
// interface when the user asks for it), the symbol waited for while another user blocks it,
// opened, sent in one packet and closed. Any failing call ends the export as failed, with the
// symbol closed when it was open and the object released.
class CDirectExporter : public IDirectExport {
public:
    static constexpr int kBlockedWaits = 11;
    static constexpr unsigned kBlockedWaitMs = 1000;

    CDirectExporter(const CTimeZoneList& zones, IDirectOutputClient& client, CTradingPlatformCheck& platform,
                    IDirectOutputInstaller& installer, CLoaderLog& log);

    void ExportDirect(const SIBLoad& order, SIBRequest& request) override;

    // The object exists afterwards, or the user was told why not.
    bool EnsureDirectOutput();

private:
    enum class Wait { kFree, kBlocked, kCallFailed };

    bool CreateDirectOutput();
    // Asks while the symbol is blocked, waiting between the looks; `result` is the last answer.
    Wait WaitForSymbol(const std::string& symbol, std::int32_t& result);
    // Opens, sends and closes; false when the request failed (already reported).
    bool Send(const SIBLoad& order, SIBRequest& request, std::int32_t& sentBars);
    void Fail(SIBRequest& request, const std::string& text);
    // A call that returned a failing HRESULT.
    void CallFailed(SIBRequest& request, const char* call, std::int32_t result);

    CDirectPacketBuilder m_packets;
    IDirectOutputClient& m_client;
    CTradingPlatformCheck& m_platform;
    IDirectOutputInstaller& m_installer;
    CLoaderLog& m_log;
};

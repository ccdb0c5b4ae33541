#include "loader/export/DirectExporter.h"

#include "framework/afx/MessageBox.h"
#include "loader/engine/BarSequence.h"
#include "loader/export/DirectOutputClient.h"
#include "loader/export/DirectOutputInstaller.h"
#include "loader/export/TradingPlatformCheck.h"
#include "loader/records/LoadDataType.h"
#include "loader/records/LoaderLog.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"

#include <cstdio>

namespace {

constexpr const char* kFunction = "ExportDirect";
constexpr unsigned kDefaultButton2 = 0x100;

std::string Hex(std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    return text;
}

bool Failed(std::int32_t result)
{
    return result < 0;
}

std::string BlockedText(const std::string& symbol)
{
    return "The symbol: " + symbol + " is blocked or doesn't exist in GlobalServer Portfolio!";
}

}  // namespace

CDirectExporter::CDirectExporter(const CTimeZoneList& zones, IDirectOutputClient& client,
                                 CTradingPlatformCheck& platform, IDirectOutputInstaller& installer, CLoaderLog& log)
    : m_packets(zones, log), m_client(client), m_platform(platform), m_installer(installer), m_log(log)
{
}

bool CDirectExporter::CreateDirectOutput()
{
    if (m_client.IsCreated()) {
        return true;
    }
    const std::int32_t result = m_client.Create();
    if (result == 0 && m_client.IsCreated()) {
        return true;
    }
    AfxMessageBox("Create instance error 0x" + Hex(result));
    return false;
}

bool CDirectExporter::EnsureDirectOutput()
{
    if (m_platform.CheckTradingPlatform() && CreateDirectOutput()) {
        return true;
    }
    if (AfxMessageBox("Unable to open Direct output interface. Do you want to try initialize it again?",
                      afx::kMbOkCancel | kDefaultButton2) != afx::kIdOk) {
        return false;
    }
    if (!m_installer.Install()) {
        return false;
    }
    if (CreateDirectOutput()) {
        return true;
    }
    AfxMessageBox("Unable to open Direct output interface!");
    return false;
}

void CDirectExporter::Fail(SIBRequest& request, const std::string& text)
{
    m_log.TimedStatusAndTrace(kFunction, text);
    request.m_exported = false;
    request.m_exportFailed = true;
}

void CDirectExporter::CallFailed(SIBRequest& request, const char* call, std::int32_t result)
{
    Fail(request, std::string("Direct output call ") + call + " failed with error 0x" + Hex(result));
}

CDirectExporter::Wait CDirectExporter::WaitForSymbol(const std::string& symbol, std::int32_t& result)
{
    for (int waits = 0;; ++waits) {
        bool blocked = false;
        result = m_client.IsBlockSymbol(symbol, blocked);
        if (Failed(result)) {
            return Wait::kCallFailed;
        }
        if (!blocked) {
            return Wait::kFree;
        }
        if (waits == kBlockedWaits) {
            return Wait::kBlocked;
        }
        m_client.Sleep(kBlockedWaitMs);
    }
}

bool CDirectExporter::Send(const SIBLoad& order, SIBRequest& request, std::int32_t& sentBars)
{
    const std::string& symbol = order.m_symbolName;
    if (CDirectPacketBuilder::RecordType(order.m_dataTypes) == 0) {
        Fail(request, "No record type for the data of " + symbol + ": nothing sent");
        return false;
    }
    std::int32_t id = 0;
    bool opened = false;
    std::int32_t result = m_client.OpenSymbol(symbol, id, opened);
    if (Failed(result)) {
        CallFailed(request, "OpenSymbol", result);
        return false;
    }
    if (!opened) {
        Fail(request, BlockedText(symbol));
        return false;
    }
    const std::vector<std::uint8_t> packet = m_packets.BuildDataPacket(order, id, request.m_bars);
    bool accepted = false;
    result = m_client.SendData(packet, accepted);
    bool closed = false;
    const std::int32_t closeResult = m_client.CloseSymbol(id, closed);
    if (Failed(result)) {
        CallFailed(request, "SendData", result);
    } else if (!accepted) {
        // The platform dropped the packet: the bars did not arrive, whatever comes next.
        Fail(request, "GlobalServer refused the data of " + symbol);
    } else if (Failed(closeResult)) {
        CallFailed(request, "CloseSymbol", closeResult);
    } else {
        sentBars = CDirectPacketBuilder::RecordCount(packet);
        return true;
    }
    return false;
}

void CDirectExporter::ExportDirect(const SIBLoad& order, SIBRequest& request)
{
    if (!EnsureDirectOutput()) {
        return;
    }
    CBarSequence::CheckDataSequence(request.m_bars, false, &m_log);
    const std::string& symbol = order.m_symbolName;
    std::int32_t result = 0;
    if (!m_client.IsCreated()) {
        Fail(request, "Direct output interface is not initialized!");
    } else {
        switch (WaitForSymbol(symbol, result)) {
        case Wait::kCallFailed:
            CallFailed(request, "IsBlockSymbol", result);
            break;
        case Wait::kBlocked:
            // Another user holds the symbol: the request is not failed by the platform's data.
            m_log.TimedStatusAndTrace(kFunction, BlockedText(symbol));
            break;
        case Wait::kFree: {
            m_log.TimedStatusAndTrace(kFunction, "Exporting data. Please wait...");
            std::int32_t sent = 0;
            if (Send(order, request, sent)) {
                request.m_exported = true;
                request.m_exportFailed = false;
                m_log.TimedStatusAndTrace(kFunction, "Exported " + symbol + " " + std::to_string(sent) + " " +
                                                         CLoadDataType::ExportNoun(order.m_dataTypes) +
                                                         " to GlobalServer");
            }
            break;
        }
        }
    }
    m_client.Release();
}

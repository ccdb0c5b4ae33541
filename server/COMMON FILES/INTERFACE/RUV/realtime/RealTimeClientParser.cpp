#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientParser.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeAuthorisation.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeTrace.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordView.h"

#include <string>

using namespace ruv_realtime;

namespace {

constexpr char kThreadClass[] = "CRealTimeServerSocketThread";
constexpr char kGlueFunction[] = "CRealTimeServerSocketThread::GlueData";
constexpr char kParseFunction[] = "CRealTimeServerSocketThread::ParseClientData";

// Symbols of these families are never acted on.
bool IsIgnoredSymbol(const std::string& symbol)
{
    return symbol.find("ALL_") != std::string::npos || symbol.find("ROSCOMMAND_") != std::string::npos;
}

}  // namespace

CRealTimeClientParser::CRealTimeClientParser(RealTimeTraceSwitches switches, IRealTimeTrace* trace)
    : m_switches(switches), m_trace(trace)
{
}

void CRealTimeClientParser::GlueData(CRealTimeClientState& client, const std::uint8_t* data, std::size_t length,
                                     IRealTimeClientSink& sink) const
{
    CRealTimeRecordStream& stream = client.GetStream();
    Detailed(kGlueFunction, "RT: Received " + std::to_string(length) + " bytes");
    Detailed(kGlueFunction, stream.HasPending() ? "RT: Glue: has incomplete buffer" : "RT: Glue: has not incomplete buffer");
    stream.Feed(data, length, [&](CRealTimeRecordStream::Kind kind, const std::uint8_t* record, std::size_t size) {
        ParseClientData(client, kind, CRecordView(record, size), sink);
    });
    if (stream.HasPending()) {
        Detailed(kGlueFunction, "RT: Glue: waited more received bytes. Already received: " +
                                    std::to_string(stream.GetPendingSize()));
    }
}

void CRealTimeClientParser::ParseClientData(CRealTimeClientState& client, CRealTimeRecordStream::Kind kind,
                                            const CRecordView& record, IRealTimeClientSink& sink) const
{
    Detailed(kParseFunction, "Buffer length: " + std::to_string(record.GetSize()));
    if (kind == CRealTimeRecordStream::Kind::frame) {
        HandleFrame(record, sink);
    } else if (CRealTimeAuthorisation::IsAuthorisation(record)) {
        Authorise(client, record, sink);
    }
}

void CRealTimeClientParser::Authorise(CRealTimeClientState& client, const CRecordView& record,
                                      IRealTimeClientSink& sink) const
{
    Detailed(kParseFunction, "RT: Message A");
    const std::string name = CRealTimeAuthorisation::GetClientName(record);
    const std::vector<std::uint8_t> echo = CRealTimeAuthorisation::BuildEcho(record.GetData(), record.GetSize());
    sink.SendToThisClient(echo.data(), echo.size());
    client.ApplyAuthorisation(name);
}

void CRealTimeClientParser::HandleFrame(const CRecordView& frame, IRealTimeClientSink& sink) const
{
    if (frame.HoldsText(kPayloadOffset, kStatusRequest)) {
        Detailed(kParseFunction, "RT: Message MS");
        sink.SendStatusFrameToThisClient();
        return;
    }
    Detailed(kParseFunction, "RT: Message A/U");
    const std::string symbol = frame.GetText(kPayloadOffset, frame.GetSize());
    if (IsIgnoredSymbol(symbol)) {
        return;
    }
    switch (frame.GetU32(kCommandOffset)) {
    case kSnapshotCommand:
        Plain(kThreadClass, "ParseClientData", "Snapshot request for " + symbol);
        break;
    case kAdviseCommand:
        Detailed(kParseFunction, "RT: Advise: " + symbol);
        break;
    case kSnapshotNoticeCommand:
        Plain("", "", "Shapshot: " + symbol);
        break;
    default:
        break;
    }
}

void CRealTimeClientParser::Plain(const char* className, const char* functionName, const std::string& text) const
{
    if (m_switches.plain && m_trace != nullptr) {
        m_trace->Trace(className, functionName, text);
    }
}

void CRealTimeClientParser::Detailed(const char* functionName, const std::string& text) const
{
    if (m_switches.detailed && m_trace != nullptr) {
        m_trace->Trace(kThreadClass, functionName, text);
    }
}

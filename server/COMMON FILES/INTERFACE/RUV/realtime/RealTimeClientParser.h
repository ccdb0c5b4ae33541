#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeRecordStream.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeTraceSwitches.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CRealTimeClientState;
class CRecordView;
class IRealTimeClientSink;
class IRealTimeTrace;

// What the real-time server does with the bytes a client sends: reassembles them in the
// client's own state, answers authorisation records with their echo and decides the client's
// flags, sends the status frame to a client that asks for it, and traces the other frames.
// Commands send nothing: every authorised client gets every message and picks its symbols.
class CRealTimeClientParser {
public:
    // Without a trace the lines are not written.
    explicit CRealTimeClientParser(RealTimeTraceSwitches switches = {}, IRealTimeTrace* trace = nullptr);

    // The bytes of one receive of this client. Once the client's state says it is to be
    // dropped, nothing more of it is parsed.
    void GlueData(CRealTimeClientState& client, const std::uint8_t* data, std::size_t length,
                  IRealTimeClientSink& sink) const;

private:
    void ParseClientData(CRealTimeClientState& client, CRealTimeRecordStream::Kind kind, const CRecordView& record,
                         IRealTimeClientSink& sink) const;
    void Authorise(CRealTimeClientState& client, const CRecordView& record, IRealTimeClientSink& sink) const;
    void HandleFrame(const CRecordView& frame, IRealTimeClientSink& sink) const;
    void Plain(const char* className, const char* functionName, const std::string& text) const;
    void Detailed(const char* functionName, const std::string& text) const;

    RealTimeTraceSwitches m_switches;
    IRealTimeTrace* m_trace;
};

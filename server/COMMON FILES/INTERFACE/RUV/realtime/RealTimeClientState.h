#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeRecordStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What the real-time protocol keeps for one connected client: its own reassembly (one client's
// split record is never completed with another's bytes), the name from its authorisation
// record and the flags that name gave it. The socket's CDodureClient takes the flags over and
// does the filtering and stamping of what is sent.
class CRealTimeClientState {
public:
    CRealTimeRecordStream& GetStream() { return m_stream; }
    const CRealTimeRecordStream& GetStream() const { return m_stream; }

    const std::string& GetName() const { return m_name; }
    bool IsAuthorised() const { return m_authorised; }
    bool IsQuiet() const { return m_quiet; }
    bool IsGetClient() const { return m_getClient; }

    // An authorisation record with this name was answered. The flags are only ever set: an
    // authorised client stays authorised whatever it sends later.
    void ApplyAuthorisation(const std::string& name);
    // Set when the client must be closed (it announced a record too long to hold); the reason
    // is a trace line's text.
    bool IsToBeDropped() const { return m_stream.HasFailed(); }
    std::string GetDropReason() const;

    // Frees whatever is pending, as when the client closes.
    void ReleasePending() { m_stream.Reset(); }

private:
    CRealTimeRecordStream m_stream;
    std::string m_name;
    bool m_authorised = false;
    bool m_quiet = false;
    bool m_getClient = false;
};

#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/RealTimeRecordStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Everything the real-time protocol keeps for one connected client: its own reassembly (one
// client's split record is never completed with another's bytes), the name from its
// authorisation record, the flags that name gave it and its send count.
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
    // Server shut-down closes every client and withdraws its authorisation.
    void ClearAuthorisation() { m_authorised = false; }

    // Whether a frame goes to this client: it is authorised, and the frame is forced or the
    // client is not quiet.
    bool Accepts(bool forced) const { return m_authorised && (forced || !m_quiet); }

    // Number of sends so far; every send counts, the echo included.
    std::uint32_t GetSendCount() const { return m_sendCount; }
    void CountSend() { ++m_sendCount; }

    // Readies a frame for this client before it is sent: with `stamp` the send count goes into
    // bytes 12-15; a "GET" client's trailer bits go into frames that carry a MYGENERALDWORD.
    void PrepareFrame(std::uint8_t* frame, std::size_t length, bool stamp) const;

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
    std::uint32_t m_sendCount = 0;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The TCP connection of the trace client to the trace viewer. Implementations serialise
// their own calls: the client calls them from every thread that traces.
class ITraceViewerConnection {
public:
    virtual ~ITraceViewerConnection() = default;

    virtual bool IsConnected() = 0;
    // One bounded attempt; true when connected afterwards.
    virtual bool Connect(const std::string& host, std::uint16_t port) = 0;
    // Sends the bytes whole; on failure the connection is closed and false returned.
    virtual bool Send(const std::vector<std::uint8_t>& bytes) = 0;
};

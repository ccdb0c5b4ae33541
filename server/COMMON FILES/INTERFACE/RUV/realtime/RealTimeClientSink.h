#pragma once

#include <cstddef>
#include <cstdint>

// What parsing one client's bytes sends back, always to that same client.
class IRealTimeClientSink {
public:
    virtual ~IRealTimeClientSink() = default;
    // Sends the bytes as they stand, whether or not the client is authorised (the echo of its
    // authorisation record).
    virtual void SendToThisClient(const std::uint8_t* data, std::size_t length) = 0;
    // The client asked for the status frame: stamp its time and send it forced, through the
    // usual filters (an unauthorised client gets nothing).
    virtual void SendStatusFrameToThisClient() = 0;
};

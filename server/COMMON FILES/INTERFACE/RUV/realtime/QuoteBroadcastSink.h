#pragma once

#include <cstddef>
#include <cstdint>

// Where the real-time thread's broadcasts go: every authorised client, each with its own
// client word stamped into the message (which is changed in place).
class IQuoteBroadcastSink {
public:
    virtual ~IQuoteBroadcastSink() = default;
    virtual void SendToAllClients(std::uint8_t* message, std::size_t length) = 0;
};

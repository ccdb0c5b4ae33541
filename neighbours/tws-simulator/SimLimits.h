#pragma once

#include <cstdint>

// What the simulator's socket edge allows each client, so that idle, slow or too many clients
// cannot hold it up for the others.
struct SimLimits {
    // Connections open at once; one more is closed as soon as it is accepted.
    int maxConnections = 60;
    // From the connect to the greeting (the client's START_API or client id).
    std::int64_t handshakeTimeoutMs = 10 * 1000;
    // Nothing received and nothing sent for this long ends the connection.
    std::int64_t idleTimeoutMs = 10 * 60 * 1000;
    // Output waiting that the client takes no byte of for this long ends the connection.
    std::int64_t stallTimeoutMs = 10 * 1000;
};

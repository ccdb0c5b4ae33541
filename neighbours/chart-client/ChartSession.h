#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One connection's conversation with a server port, whatever its protocol: the socket edge
// sends what the session has to send, passes it every byte received, and closes the connection
// when the session has failed. The real-time port has one kind of session; the history ports
// can add theirs beside it.
class IChartSession {
public:
    virtual ~IChartSession() = default;
    // Bytes to send now (empty when there is nothing); taking them empties the queue.
    virtual std::vector<std::uint8_t> TakeOutgoing() = 0;
    virtual void OnReceived(const std::uint8_t* data, std::size_t length) = 0;
    // The server sent something the session cannot go on from; the text says what.
    virtual bool HasFailed() const = 0;
    virtual std::string GetFailure() const = 0;
    // The server has answered the session's authorisation. A connection that ends before that
    // never reached the server's protocol: the run failed, whatever the reason.
    virtual bool IsAuthorised() const = 0;
    // What the session received, on one line.
    virtual std::string Summarise() const = 0;
};

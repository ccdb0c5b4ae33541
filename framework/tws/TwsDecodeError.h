#pragma once

#include <stdexcept>
#include <string>

// Thrown when bytes from the peer cannot be read as the message they claim to be: a field
// without its terminator, a number that is not one, a count that does not fit. The message
// is dropped; nothing of it has reached a callback.
class CTwsDecodeError : public std::runtime_error {
public:
    explicit CTwsDecodeError(const std::string& what) : std::runtime_error(what) {}
};

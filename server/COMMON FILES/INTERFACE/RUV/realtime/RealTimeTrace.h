#pragma once

#include <string>

// Where the real-time protocol's trace lines go. The text is passed as it stands - client
// bytes (names, symbols) are part of it and are never read as a format.
class IRealTimeTrace {
public:
    virtual ~IRealTimeTrace() = default;
    virtual void Trace(const char* className, const char* functionName, const std::string& text) = 0;
};

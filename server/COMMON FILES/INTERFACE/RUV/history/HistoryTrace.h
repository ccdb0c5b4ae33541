#pragma once

#include <string>

// Where the history protocol's lines go. Texts are passed as they stand - client bytes (names,
// symbols) are part of them and are never read as a format.
class IHistoryTrace {
public:
    virtual ~IHistoryTrace() = default;
    // A trace line with its class and function.
    virtual void Trace(const char* className, const char* functionName, const std::string& text) = 0;
    // A bare text for the log viewer ("Connected client ...", "Request type ...").
    virtual void Log(const std::string& text) = 0;
};

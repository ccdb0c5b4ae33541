#pragma once

#include <string>

// The feed thread's report object. Reports are kept nowhere: the trace lines and the runtime
// log carry what the threads have to say, so a report only marks the place where one is due.
class CRunTimeMessage {
public:
    virtual ~CRunTimeMessage() = default;

    // type, source, function, text: for example ("Error", "CClientIB", "ProcessMainMessage", text).
    void Report(const std::string& type, const std::string& source, const std::string& function,
                const std::string& text) const;
};

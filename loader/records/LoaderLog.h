#pragma once

#include <string>

class ILoaderClock;
class ILoaderStatusSink;

// Status and trace lines of the loader in their two forms: plain, or with the local time in
// front ("(" + time + ") - " + text). Trace lines are written only with "ruvSysTrace" set.
class CLoaderLog {
public:
    CLoaderLog(ILoaderStatusSink& sink, ILoaderClock& clock, std::string dateTimeFormat, bool tracing);

    void Status(const std::string& text);
    void TimedStatus(const std::string& text);
    void Trace(const char* function, const std::string& text);
    // The same text as a timed status line and as a trace line.
    void TimedStatusAndTrace(const char* function, const std::string& text);
    // The same text as a plain status line and as a trace line.
    void StatusAndTrace(const char* function, const std::string& text);

    bool IsTracing() const { return m_tracing; }
    ILoaderStatusSink& Sink() { return m_sink; }

    static constexpr const char* kClassName = "CFennickDlg";

private:
    ILoaderStatusSink& m_sink;
    ILoaderClock& m_clock;
    std::string m_dateTimeFormat;
    bool m_tracing;
};

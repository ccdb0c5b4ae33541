#include "loader/records/LoaderLog.h"

#include "loader/records/LoaderClock.h"
#include "loader/records/LoaderStatusSink.h"

#include <utility>

CLoaderLog::CLoaderLog(ILoaderStatusSink& sink, ILoaderClock& clock, std::string dateTimeFormat, bool tracing)
    : m_sink(sink), m_clock(clock), m_dateTimeFormat(std::move(dateTimeFormat)), m_tracing(tracing)
{
}

void CLoaderLog::Status(const std::string& text) { m_sink.AddStatusLine(text); }

void CLoaderLog::TimedStatus(const std::string& text)
{
    m_sink.AddStatusLine("(" + m_clock.LocalNow().Format(m_dateTimeFormat.c_str()) + ") - " + text);
}

void CLoaderLog::Trace(const char* function, const std::string& text)
{
    if (m_tracing) {
        m_sink.Trace(kClassName, function, text);
    }
}

void CLoaderLog::TimedStatusAndTrace(const char* function, const std::string& text)
{
    TimedStatus(text);
    Trace(function, text);
}

void CLoaderLog::StatusAndTrace(const char* function, const std::string& text)
{
    Status(text);
    Trace(function, text);
}

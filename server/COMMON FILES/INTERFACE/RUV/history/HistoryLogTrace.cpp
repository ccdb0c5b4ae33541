#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryLogTrace.h"

#include "server/feed/logging/LogTrace.h"

void CHistoryLogTrace::Trace(const char* className, const char* functionName, const std::string& text)
{
    LogTrace(className, functionName, text.c_str());
}

void CHistoryLogTrace::Log(const std::string& text)
{
    LogToViewer(text);
}

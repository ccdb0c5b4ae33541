#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeLogTrace.h"

#include "server/feed/logging/LogTrace.h"

void CRealTimeLogTrace::Trace(const char* className, const char* functionName, const std::string& text)
{
    LogTrace(className, functionName, text.c_str());
}

#include "server/COMMON FILES/INTERFACE/RUV/RealTimeLogTrace.h"

#include "server/feed/LogTrace.h"

void CRealTimeLogTrace::Trace(const char* className, const char* functionName, const std::string& text)
{
    LogTrace(className, functionName, text.c_str());
}

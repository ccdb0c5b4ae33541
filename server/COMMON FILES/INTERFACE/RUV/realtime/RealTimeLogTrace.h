#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeTrace.h"

// The real-time protocol's trace lines to the trace viewer (LogTrace).
class CRealTimeLogTrace : public IRealTimeTrace {
public:
    void Trace(const char* className, const char* functionName, const std::string& text) override;
};

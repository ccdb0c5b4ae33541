#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryTrace.h"

// The history protocol's lines to the trace viewer (LogTrace, LogToViewer).
class CHistoryLogTrace : public IHistoryTrace {
public:
    void Trace(const char* className, const char* functionName, const std::string& text) override;
    void Log(const std::string& text) override;
};

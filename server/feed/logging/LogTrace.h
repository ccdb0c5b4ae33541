#pragma once

#include <string>

// Trace lines for the trace viewer. Callable from every thread; when no viewer listens the
// lines are dropped. Callers decide whether to trace (the "ruvSysTrace" and "sysLogLevel"
// options of their own option copy).

// class name + "::" CR LF + function name + ":" CR LF + message. A null pointer counts as an
// empty text.
std::string MakeTraceLine(const char* className, const char* functionName, const char* message);

// Builds the trace line and passes it to LogToViewer.
void LogTrace(const char* className, const char* functionName, const char* message);

class CTraceViewerClient;

// The process-wide client of the trace viewer (TraceViewerClient.h).
CTraceViewerClient& GetTraceViewerClient();

// Sends a text to the trace viewer over the process-wide client.
void LogToViewer(const std::string& text);
void LogToViewer(const char* text);

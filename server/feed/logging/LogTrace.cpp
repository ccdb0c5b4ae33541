#include "server/feed/logging/LogTrace.h"

#include "server/feed/helpers/TracePlatform.h"
#include "server/feed/logging/TraceViewerClient.h"

CTraceViewerClient& GetTraceViewerClient()
{
    // Built on first use and never destroyed, so static destructors that trace at exit still
    // find it.
    static CTraceViewerClient* client =
        new CTraceViewerClient(feed_platform::CreateTraceViewerConnection(), &feed_platform::AnsiToUtf16);
    return *client;
}

namespace {

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

}  // namespace

std::string MakeTraceLine(const char* className, const char* functionName, const char* message)
{
    std::string line = OrEmpty(className);
    line += "::\r\n";
    line += OrEmpty(functionName);
    line += ":\r\n";
    line += OrEmpty(message);
    return line;
}

void LogTrace(const char* className, const char* functionName, const char* message)
{
    LogToViewer(MakeTraceLine(className, functionName, message));
}

void LogToViewer(const std::string& text)
{
    GetTraceViewerClient().Log(text);
}

void LogToViewer(const char* text)
{
    LogToViewer(std::string(OrEmpty(text)));
}

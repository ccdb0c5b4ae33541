#include "server/feed/logging/LogTrace.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* className;
    const char* functionName;
    const char* message;
    const char* expected;
};

TEST(LogTraceTest, JoinsClassFunctionAndMessageWithCrLf)
{
    const LineCase cases[] = {
        {"CClientIB", "error", "ID: 1", "CClientIB::\r\nerror:\r\nID: 1"},
        {"", "", "Received reqest", "::\r\n:\r\nReceived reqest"},
        {"CMainFrame", "OnTimer", "", "CMainFrame::\r\nOnTimer:\r\n"},
        {nullptr, nullptr, nullptr, "::\r\n:\r\n"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(MakeTraceLine(c.className, c.functionName, c.message), c.expected);
    }
}

TEST(LogTraceTest, TracingWithoutAViewerIsHarmless)
{
    // The native build has no viewer; every thread may trace, null texts included.
    LogTrace("CClientIB", "error", "ID: 1");
    LogToViewer(static_cast<const char*>(nullptr));
    LogToViewer(std::string(1200, 'x'));
}

}  // namespace

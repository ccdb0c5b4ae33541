#include "server/feed/logging/LogTrace.h"

#include "server/feed/logging/TraceViewerClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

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

TEST(LogTraceTest, TracingWithoutAViewerMakesOneAttemptAndDropsTheLines)
{
    // The native build has no viewer; every thread may trace, null texts included.
    CTraceViewerClient& client = GetTraceViewerClient();
    const std::uint32_t before = client.GetAttemptCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                LogTrace("CClientIB", "error", "ID: 1");
                LogToViewer(static_cast<const char*>(nullptr));
                LogToViewer(std::string(1200, 'x'));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < 1000 && client.IsAttemptRunning(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(client.IsAttemptRunning());
    // Thousands of lines within the retry interval cost at most one attempt.
    EXPECT_LE(client.GetAttemptCount() - before, 1u);
    EXPECT_GE(client.GetAttemptCount(), 1u);
}

}  // namespace

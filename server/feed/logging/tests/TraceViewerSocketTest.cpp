// The trace client against a viewer on 127.0.0.1:4228. Every test that binds the port lives
// in this program, so they never run at the same time.
#include "server/feed/logging/LogTrace.h"
#include "server/feed/helpers/TracePlatform.h"
#include "server/feed/logging/TraceViewerClient.h"
#include "server/feed/helpers/TraceViewerConnection.h"
#include "server/feed/logging/tests/TraceTestListener.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <thread>

namespace {

using Connections = CTraceTestListener::Connections;

std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// A text unique to this run, so traces of other programs under test cannot be mistaken for it.
std::string Marker(const char* what)
{
    return std::string(what) + " " + std::to_string(::GetCurrentProcessId()) + " " + std::to_string(::GetTickCount());
}

// The pieces of the connection whose pieces begin with `start`.
const std::vector<std::u16string>* FindConnection(const Connections& connections, const std::u16string& start)
{
    for (const auto& pieces : connections) {
        for (const auto& piece : pieces) {
            if (piece.compare(0, start.size(), start) == 0) {
                return &pieces;
            }
        }
    }
    return nullptr;
}

TEST(TraceViewerSocketTest, ALongTraceArrivesInPiecesOfFiveHundredAndTheRest)
{
    CTraceTestListener viewer;
    ASSERT_TRUE(viewer.Start());

    std::string text = Marker("long");
    while (text.size() < 1200) {
        text.push_back(static_cast<char>('A' + text.size() % 26));
    }
    LogToViewer(text);
    LogTrace("CClientIB", "error", "ID: 1");

    const std::u16string start = Widen(text.substr(0, 20));
    ASSERT_TRUE(viewer.WaitFor([&](const Connections& c) {
        const auto* pieces = FindConnection(c, start);
        return pieces != nullptr && pieces->size() >= 4;
    }));
    const std::vector<std::u16string> pieces = *FindConnection(viewer.Received(), start);
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < 3; ++i) {
        sizes.push_back(pieces[i].size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{500, 500, 200}));
    EXPECT_EQ(pieces[0] + pieces[1] + pieces[2], Widen(text));
    EXPECT_EQ(pieces[3], u"CClientIB::\r\nerror:\r\nID: 1");
}

// Waits for the client's connection attempt to end.
bool AttemptEnds(const CTraceViewerClient& client)
{
    for (int i = 0; i < 500 && client.IsAttemptRunning(); ++i) {
        ::Sleep(10);
    }
    return !client.IsAttemptRunning();
}

TEST(TraceViewerSocketTest, WithNoViewerTheNextAttemptWaitsForTheRetryInterval)
{
    std::uint64_t now = 1000;
    CTraceViewerClient client(feed_platform::CreateTraceViewerConnection(), &feed_platform::AnsiToUtf16,
                              [&now] { return now; }, [](std::function<void()> attempt) {
                                  std::thread(std::move(attempt)).detach();
                                  return true;
                              });
    client.Log(Marker("first"));  // nothing listens yet
    ASSERT_TRUE(AttemptEnds(client));
    EXPECT_EQ(client.GetAttemptCount(), 1u);

    CTraceTestListener viewer;
    ASSERT_TRUE(viewer.Start());
    const std::string dropped = Marker("dropped");
    for (int i = 0; i < 100; ++i) {
        client.Log(dropped);  // no new attempt, though a viewer listens now
    }
    EXPECT_EQ(client.GetAttemptCount(), 1u);
    now += CTraceViewerClient::kRetryIntervalMs;
    const std::string found = Marker("found");
    client.Log(found);  // the interval has passed: a new attempt finds the viewer

    ASSERT_TRUE(viewer.WaitFor([&](const Connections& c) { return FindConnection(c, Widen(found)) != nullptr; }));
    // The connection carries the found trace alone: the dropped ones would have come first.
    EXPECT_EQ(*FindConnection(viewer.Received(), Widen(found)), std::vector<std::u16string>{Widen(found)});
    EXPECT_EQ(FindConnection(viewer.Received(), Widen(dropped)), nullptr);
    EXPECT_TRUE(AttemptEnds(client));
}

TEST(TraceViewerSocketTest, TheConnectionReportsARefusedPortAndAViewerThatLeft)
{
    auto connection = feed_platform::CreateTraceViewerConnection();
    EXPECT_FALSE(connection->Connect("127.0.0.1", 4228));
    EXPECT_FALSE(connection->IsConnected());

    {
        CTraceTestListener viewer;
        ASSERT_TRUE(viewer.Start());
        ASSERT_TRUE(connection->Connect("127.0.0.1", 4228));
        ASSERT_TRUE(viewer.WaitFor([](const Connections& c) { return !c.empty(); }));
    }
    // The viewer closed: within a few sends the connection notices and closes.
    const std::vector<std::uint8_t> record(1004, 0);
    bool failed = false;
    for (int i = 0; i < 100 && !failed; ++i) {
        failed = !connection->Send(record);
        ::Sleep(10);
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(connection->IsConnected());
}

}  // namespace

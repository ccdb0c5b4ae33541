#include "server/feed/logging/TraceViewerClient.h"

#include "server/feed/logging/TraceViewerRecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// A viewer that accepts connections only while `listening`, and keeps what it received.
class CFakeViewer : public ITraceViewerConnection {
public:
    std::atomic<bool> listening{false};
    bool failNextSend = false;
    std::atomic<int> connectCalls{0};
    std::string lastHost;
    std::uint16_t lastPort = 0;
    std::vector<std::uint8_t> received;

    bool IsConnected() override { return m_connected; }
    bool Connect(const std::string& host, std::uint16_t port) override
    {
        ++connectCalls;
        lastHost = host;
        lastPort = port;
        m_connected = listening.load();
        return m_connected;
    }
    bool Send(const std::vector<std::uint8_t>& bytes) override
    {
        if (failNextSend || !m_connected) {
            failNextSend = false;
            m_connected = false;
            return false;
        }
        received.insert(received.end(), bytes.begin(), bytes.end());
        return true;
    }

    std::vector<std::u16string> Pieces() const
    {
        std::vector<std::uint8_t> stream = received;
        std::vector<std::u16string> pieces;
        std::u16string piece;
        while (CTraceViewerRecord::TakeFrom(stream, piece) == CTraceViewerRecord::Take::record) {
            pieces.push_back(piece);
        }
        EXPECT_TRUE(stream.empty());
        return pieces;
    }

private:
    std::atomic<bool> m_connected{false};
};

std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// The client with a clock the test sets and attempts run at once on the calling thread (or,
// with `deferAttempts`, kept until the test runs them).
struct Client {
    CFakeViewer* viewer;
    std::uint64_t now = 1000;
    bool deferAttempts = false;
    std::vector<std::function<void()>> deferred;
    CTraceViewerClient client;

    Client() : Client(new CFakeViewer) {}
    explicit Client(CFakeViewer* fake)
        : viewer(fake),
          client(std::unique_ptr<ITraceViewerConnection>(fake), &Widen, [this] { return now; },
                 [this](std::function<void()> attempt) {
                     if (deferAttempts) {
                         deferred.push_back(std::move(attempt));
                     } else {
                         attempt();
                     }
                     return true;
                 })
    {
    }
};

TEST(TraceViewerClientTest, SendsTextsInPiecesOfFiveHundredCharacters)
{
    struct Case {
        std::size_t length;
        std::vector<std::size_t> pieces;
    };
    const Case cases[] = {
        {0, {}}, {1, {1}}, {500, {500}}, {501, {500, 1}}, {1000, {500, 500}}, {1200, {500, 500, 200}},
    };
    for (const Case& c : cases) {
        Client t;
        t.viewer->listening = true;
        std::string text;
        for (std::size_t i = 0; i < c.length; ++i) {
            text.push_back(static_cast<char>('a' + i % 26));
        }
        t.client.Log(text);
        const std::vector<std::u16string> pieces = t.viewer->Pieces();
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.length;
        std::u16string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].size(), c.pieces[i]) << c.length;
            joined += pieces[i];
        }
        EXPECT_EQ(joined, Widen(text));
    }
}

TEST(TraceViewerClientTest, ConnectsToTheLocalViewerPortOnce)
{
    Client t;
    t.viewer->listening = true;
    t.client.Log("one");
    t.client.Log("two");
    EXPECT_EQ(t.viewer->connectCalls, 1);
    EXPECT_EQ(t.viewer->lastHost, "127.0.0.1");
    EXPECT_EQ(t.viewer->lastPort, 4228);
    EXPECT_FALSE(t.client.IsAttemptRunning());
    EXPECT_EQ(t.viewer->Pieces(), (std::vector<std::u16string>{u"one", u"two"}));
}

TEST(TraceViewerClientTest, WithoutAViewerAttemptsAreAtLeastTheRetryIntervalApart)
{
    Client t;
    t.client.Log("first");
    EXPECT_EQ(t.viewer->connectCalls, 1);

    // However many traces come, no new attempt until the interval has passed.
    t.viewer->listening = true;
    for (int i = 0; i < 1000; ++i) {
        t.client.Log("dropped");
    }
    t.now += CTraceViewerClient::kRetryIntervalMs - 1;
    t.client.Log("dropped");
    EXPECT_EQ(t.viewer->connectCalls, 1);
    EXPECT_TRUE(t.viewer->received.empty());

    // Then the next trace tries again, and finds the viewer started meanwhile.
    t.now += 1;
    t.client.Log("found");
    EXPECT_EQ(t.viewer->connectCalls, 2);
    EXPECT_EQ(t.client.GetAttemptCount(), 2u);
    EXPECT_EQ(t.viewer->Pieces(), std::vector<std::u16string>{u"found"});
}

TEST(TraceViewerClientTest, TracesMadeWhileAnAttemptRunsWaitForItAndKeepTheirOrder)
{
    struct Case {
        bool viewerListens;
        std::vector<std::u16string> received;
    };
    const Case cases[] = {
        {true, {u"a", u"b", u"c"}},
        {false, {}},
    };
    for (const Case& c : cases) {
        Client t;
        t.deferAttempts = true;
        t.viewer->listening = c.viewerListens;
        t.client.Log("a");
        t.client.Log("b");
        t.client.Log("c");
        ASSERT_EQ(t.deferred.size(), 1u);  // one attempt, still running
        EXPECT_TRUE(t.client.IsAttemptRunning());
        EXPECT_EQ(t.viewer->connectCalls, 0);

        t.deferred.front()();
        EXPECT_FALSE(t.client.IsAttemptRunning());
        EXPECT_EQ(t.viewer->Pieces(), c.received) << c.viewerListens;
    }
}

TEST(TraceViewerClientTest, TheTextsWaitingForAnAttemptAreCapped)
{
    Client t;
    t.deferAttempts = true;
    t.viewer->listening = true;
    for (std::size_t i = 0; i < CTraceViewerClient::kMaxWaitingTexts + 50; ++i) {
        t.client.Log(std::to_string(i));
    }
    t.deferred.front()();
    const std::vector<std::u16string> pieces = t.viewer->Pieces();
    ASSERT_EQ(pieces.size(), CTraceViewerClient::kMaxWaitingTexts);
    EXPECT_EQ(pieces.back(), Widen(std::to_string(CTraceViewerClient::kMaxWaitingTexts - 1)));
}

TEST(TraceViewerClientTest, AViewerThatWentAwayIsLookedForAgainOnTheNextTrace)
{
    Client t;
    t.viewer->listening = true;
    t.client.Log(std::string(1200, 'a'));
    t.viewer->failNextSend = true;
    t.client.Log(std::string(1200, 'b'));  // lost with the connection
    EXPECT_EQ(t.viewer->Pieces().size(), 3u);

    t.now += CTraceViewerClient::kRetryIntervalMs;
    t.client.Log("back");
    EXPECT_EQ(t.viewer->connectCalls, 2);
    EXPECT_EQ(t.viewer->Pieces().back(), u"back");
}

TEST(TraceViewerClientTest, PiecesOfTextsFromSeveralThreadsStayTogether)
{
    Client t;
    t.viewer->listening = true;
    t.client.Log("");  // connected before the threads start
    std::vector<std::thread> threads;
    for (char c = 'a'; c < 'e'; ++c) {
        threads.emplace_back([&t, c] {
            for (int i = 0; i < 50; ++i) {
                t.client.Log(std::string(1200, c));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::vector<std::u16string> pieces = t.viewer->Pieces();
    ASSERT_EQ(pieces.size(), 4u * 50u * 3u);
    for (std::size_t i = 0; i < pieces.size(); i += 3) {
        EXPECT_EQ(pieces[i + 1][0], pieces[i][0]);
        EXPECT_EQ(pieces[i + 2], std::u16string(200, pieces[i][0]));
    }
    EXPECT_EQ(t.viewer->connectCalls, 1);
}

// A connection whose attempt takes until the test lets it end.
class CSlowViewer : public ITraceViewerConnection {
public:
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool release = false;

    bool IsConnected() override { return false; }
    bool Connect(const std::string&, std::uint16_t) override
    {
        std::unique_lock<std::mutex> hold(lock);
        entered = true;
        changed.notify_all();
        changed.wait(hold, [this] { return release; });
        return false;
    }
    bool Send(const std::vector<std::uint8_t>&) override { return false; }
};

TEST(TraceViewerClientTest, TheProcessClientNeverWaitsForAConnectionAttempt)
{
    auto* slow = new CSlowViewer;
    CTraceViewerClient client(std::unique_ptr<ITraceViewerConnection>(slow), &Widen);
    client.Log("first");  // returns while the attempt hangs on another thread
    {
        std::unique_lock<std::mutex> hold(slow->lock);
        ASSERT_TRUE(slow->changed.wait_for(hold, std::chrono::seconds(10), [slow] { return slow->entered; }));
    }
    for (int i = 0; i < 1000; ++i) {
        client.Log("more");
    }
    EXPECT_TRUE(client.IsAttemptRunning());
    {
        std::lock_guard<std::mutex> hold(slow->lock);
        slow->release = true;
    }
    slow->changed.notify_all();
    for (int i = 0; i < 1000 && client.IsAttemptRunning(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(client.IsAttemptRunning());
    EXPECT_EQ(client.GetAttemptCount(), 1u);
}

// --- the record on the wire ---

TEST(TraceViewerRecordTest, IsTheUnitCountThenTheUnitsLittleEndian)
{
    const std::vector<std::uint8_t> bytes = CTraceViewerRecord::Encode(u"A\u00e9\u20ac");
    const std::vector<std::uint8_t> expected = {3, 0, 0, 0, 0x41, 0x00, 0xE9, 0x00, 0xAC, 0x20};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(CTraceViewerRecord::Encode(std::u16string(500, u'x')).size(), CTraceViewerRecord::kMaxSize);
    EXPECT_THROW(CTraceViewerRecord::Encode(std::u16string(501, u'x')), std::length_error);
}

TEST(TraceViewerRecordTest, TakesWholeRecordsOffAStreamThatArrivesInParts)
{
    std::vector<std::uint8_t> sent = CTraceViewerRecord::Encode(u"first");
    const std::vector<std::uint8_t> second = CTraceViewerRecord::Encode(u"");
    sent.insert(sent.end(), second.begin(), second.end());

    std::vector<std::uint8_t> stream;
    std::vector<std::u16string> pieces;
    std::u16string piece;
    for (std::uint8_t byte : sent) {
        stream.push_back(byte);
        while (CTraceViewerRecord::TakeFrom(stream, piece) == CTraceViewerRecord::Take::record) {
            pieces.push_back(piece);
        }
    }
    EXPECT_EQ(pieces, (std::vector<std::u16string>{u"first", u""}));
    EXPECT_TRUE(stream.empty());
}

TEST(TraceViewerRecordTest, RefusesALengthAboveFiveHundredUnits)
{
    std::vector<std::uint8_t> stream = {0xF5, 0x01, 0x00, 0x00};  // 501
    std::u16string piece;
    EXPECT_EQ(CTraceViewerRecord::TakeFrom(stream, piece), CTraceViewerRecord::Take::malformed);
    stream = {0xFF, 0xFF, 0xFF, 0xFF, 0x41};
    EXPECT_EQ(CTraceViewerRecord::TakeFrom(stream, piece), CTraceViewerRecord::Take::malformed);
    stream = {0x02, 0x00, 0x00};
    EXPECT_EQ(CTraceViewerRecord::TakeFrom(stream, piece), CTraceViewerRecord::Take::incomplete);
}

}  // namespace

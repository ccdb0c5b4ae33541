// The tick and daily history threads against real TCP clients on 127.0.0.1, with this test
// playing the main frame: it creates the channels, keeps the window the requests arrive at,
// writes results into the channel and posts the threads' messages.
#include "server/COMMON FILES/INTERFACE/RUV/history/DailyHistoryServerSocketThread.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/TickHistoryServerSocketThread.h"

#include "framework/afx/AppName.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/SocketInit.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryDates.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryReplies.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryReplyRecords.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/KeepAliveRecord.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/tests/BlockingTestClient.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/tests/CopyDataWindow.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/tests/HistoryTestSupport.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/tests/TestWorkFolder.h"
#include "server/feed/channels/MemoryCommunicationControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using history_test::Bytes;
using history_test::Fixture;
using history_test::U32At;

constexpr auto kBound = std::chrono::seconds(20);
const UINT kMainToServer = CWinThread::RegisterThreadMessage(server_messages::kMainToServer);
const UINT kProbeMessage = CWinThread::RegisterThreadMessage("HISTSERVERTEST_PROBE");
const char kServerName[] = "ZuRaveve(tm) Server 1.0";

// What the thread under test reports, written on its thread and read by the test.
struct Probe {
    std::mutex lock;
    std::condition_variable changed;
    std::optional<bool> started;
    UINT port = 0;
    UINT extraPort = 0;
    std::string address;
    int answers = 0;  // probe messages handled
    std::size_t clientStates = 0;
    std::size_t pending = 0;

    template <class Condition>
    bool WaitUntil(Condition condition)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, kBound, condition);
    }
};

// Either thread, with the probe: its ports once started, and on each probe message the number
// of clients the protocol keeps state for and their pending requests.
template <class Thread>
class Probed : public Thread {
public:
    template <class... Args>
    explicit Probed(Probe& probe, Args... args) : Thread(args...), m_probe(probe)
    {
    }

    BOOL InitInstance() override
    {
        const BOOL ok = Thread::InitInstance();
        std::lock_guard<std::mutex> guard(m_probe.lock);
        m_probe.started = ok != FALSE;
        if (ok) {
            m_probe.port = this->GetListenPort();
            UINT ignored = 0;
            this->m_serverSocket.GetSockName(m_probe.address, ignored);
            if constexpr (std::is_same_v<Thread, CTickHistoryServerSocketThread>) {
                m_probe.extraPort = this->GetExtraListenPort();
            }
        }
        m_probe.changed.notify_all();
        return ok;
    }

    BOOL OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbeMessage) {
            std::lock_guard<std::mutex> guard(m_probe.lock);
            m_probe.clientStates = this->GetHistoryClients().GetClientCount();
            m_probe.pending = this->GetHistoryClients().GetPendingCount();
            ++m_probe.answers;
            m_probe.changed.notify_all();
            return TRUE;
        }
        return Thread::OnThreadMessage(message, wParam, lParam);
    }

private:
    Probe& m_probe;
};


// Client records, field by field.
Bytes Authorisation(const std::string& name)
{
    Fixture f(468);
    f.Text(20, name).U32(16, 468);
    return f.bytes;
}

Fixture Request(std::uint32_t type, std::size_t length, std::uint32_t requestWord)
{
    Fixture f(length);
    f.Text(0, "DBCQSHdr0200").U32(12, type).U32(16, static_cast<std::uint32_t>(length)).I32(20, -999);
    f.U32(28, requestWord);
    return f;
}

Bytes Daily(std::uint32_t type, std::uint32_t word, const std::string& symbol, std::uint32_t endDay,
            std::uint32_t startDay)
{
    return Request(type, 120, word).U32(36, 0x5EC0).Text(40, symbol).U32(72, 9).U32(76, endDay).U32(80, startDay).bytes;
}

Bytes Tick(std::uint32_t word, std::uint32_t firstWord, const std::string& symbol)
{
    const std::uint32_t start = history_test::UnixSeconds(2024, 3, 1, 9, 30, 0);
    return Request(2, 396, word).U32(40, start).U32(44, start + 3600).U32(304, firstWord).Text(308, symbol).bytes;
}

Bytes Bar(std::uint32_t word, std::uint32_t firstWord, const std::string& symbol)
{
    const std::uint32_t start = history_test::UnixSeconds(2024, 3, 1, 9, 30, 0);
    return Request(3, 396, word).U32(40, start).U32(44, start + 3600).U32(48, 5).U32(308, firstWord).Text(312, symbol).bytes;
}

// The daily request the server makes of Daily(12, ...) for a client of no special kind.
CRuvDailyRequest ExpectedDaily(std::uint32_t socket, std::uint32_t word, const std::string& symbol,
                               std::uint32_t endDay, std::uint32_t startDay, const std::string& name)
{
    CRuvDailyRequest request;
    request.m_clientSocket = socket;
    request.m_requestType = 12;
    request.m_requestWord = word;
    request.m_secondWord = 0x5EC0;
    request.m_start = CHistoryDates::FromYyyymmdd(startDay);
    request.m_end = CHistoryDates::FromYyyymmdd(endDay);
    request.m_symbol = symbol;
    request.m_clientName = name;
    request.m_period = 9;
    return request;
}

// The request inside a tick result: the words that match it with the pending one.
CRuvTickRequest TickRequestFrom(const Bytes& raw)
{
    CRuvTickRequest request;
    request.m_clientSocket = U32At(raw, 44);
    request.m_firstWord = U32At(raw, 48);
    request.m_requestWord = U32At(raw, 52);
    request.m_barWord = U32At(raw, 92);
    request.m_start = COleDateTime(2024, 3, 1, 9, 30, 0);
    request.m_end = COleDateTime(2024, 3, 1, 10, 30, 0);
    request.m_symbol = "MSFT";
    return request;
}

class HistoryServerThreadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AfxSetAppName("histserverthreadtest");
        ASSERT_TRUE(AfxSocketInit());
    }

    void SetUp() override
    {
        m_previousBoxes = afx::SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
            m_boxes.push_back(text);
            return afx::kIdOk;
        });
    }

    void TearDown() override
    {
        if (m_thread.IsValid() && m_thread.IsRunning()) {
            Post(server_messages::kEndNow);
            EXPECT_TRUE(m_thread.Wait(20000));
        }
        m_thread.Close();
        m_results.CloseArray();
        m_daily.CloseArray();
        afx::SetMessageBoxHandler(m_previousBoxes);
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    }

    template <class Thread, class... Args>
    bool Start(const std::string& channelBase, Args... args)
    {
        const std::string channel = channelBase + "DWORDEXTENDED";
        if (!m_results.CreateArray(channel, TRUE) || !m_daily.CreateArray(channel, FALSE)) {
            return false;
        }
        auto* thread = new Probed<Thread>(m_probe, args...);
        m_thread = thread->CreateThread();
        if (!m_thread.IsValid()) {
            delete thread;
            return false;
        }
        return m_probe.WaitUntil([this] { return m_probe.started.has_value(); }) && *m_probe.started;
    }

    bool StartTick(UINT keepAliveMs = CTickHistoryServerSocketThread::kDefaultKeepAliveMs)
    {
        return Start<CTickHistoryServerSocketThread>("TICKMAINTOCLIENT", 0u, 0u, keepAliveMs);
    }

    bool StartDaily(UINT keepAliveMs = CDailyHistoryServerSocketThread::kDefaultKeepAliveMs)
    {
        return Start<CDailyHistoryServerSocketThread>("DAILYMAINTOCLIENT", 0u, keepAliveMs);
    }

    void Post(WPARAM code, LPARAM lParam = 0)
    {
        const auto end = std::chrono::steady_clock::now() + kBound;
        while (!m_thread.PostThreadMessage(kMainToServer, code, lParam) && std::chrono::steady_clock::now() < end) {
            ::Sleep(2);
        }
    }

    // The thread's counts once it has handled everything posted before.
    void Sample()
    {
        int before = 0;
        {
            std::lock_guard<std::mutex> guard(m_probe.lock);
            before = m_probe.answers;
        }
        while (!m_thread.PostThreadMessage(kProbeMessage, 0, 0)) {
            ::Sleep(2);
        }
        EXPECT_TRUE(m_probe.WaitUntil([&] { return m_probe.answers > before; }));
    }

    void UseMainWindow(CopyDataWindow& window) { Post(server_messages::kMainWindow, reinterpret_cast<LPARAM>(window.Get())); }

    static void Authorise(CBlockingTestClient& client, const std::string& name)
    {
        ASSERT_TRUE(client.SendAll(Authorisation(name)));
        Bytes echo;
        ASSERT_TRUE(client.ReadExactly(468, echo));
        EXPECT_EQ(5u, U32At(echo, 64));
        EXPECT_EQ(std::string(kServerName), std::string(reinterpret_cast<const char*>(echo.data() + 20)));
        EXPECT_EQ(30000u, CBlockingTestClient::Short(echo, 262));
    }

    CTestWorkFolder m_folder{"hist_server_test"};
    CMemoryCommunicationControl<CTickServerData> m_results;
    CMemoryCommunicationControl<CHistServerData> m_daily;
    Probe m_probe;
    CThreadHandle m_thread;
    afx::MessageBoxCaptionHandler m_previousBoxes;
    std::vector<std::string> m_boxes;
};

TEST_F(HistoryServerThreadTest, TheTickThreadEchoesTheAuthorisationOnBothPortsBoundToLoopback)
{
    ASSERT_TRUE(StartTick());
    EXPECT_EQ("127.0.0.1", m_probe.address);
    ASSERT_NE(0u, m_probe.port);
    ASSERT_NE(0u, m_probe.extraPort);
    for (UINT port : {m_probe.port, m_probe.extraPort}) {
        CBlockingTestClient client;
        ASSERT_TRUE(client.Connect(port));
        Authorise(client, "TestChart");
    }
}

TEST_F(HistoryServerThreadTest, TheDailyThreadEchoesTheAuthorisationBoundToLoopback)
{
    ASSERT_TRUE(StartDaily());
    EXPECT_EQ("127.0.0.1", m_probe.address);
    CBlockingTestClient client;
    ASSERT_TRUE(client.Connect(m_probe.port));
    Authorise(client, "TestChart");
}

TEST_F(HistoryServerThreadTest, TickAndBarRequestsReachTheMainWindowAsCopyData146AndTsDaysIsAnswered)
{
    ASSERT_TRUE(StartTick());
    CopyDataWindow window;
    UseMainWindow(window);
    CBlockingTestClient client;
    ASSERT_TRUE(client.Connect(m_probe.extraPort));
    Authorise(client, "TestChart");
    // Both requests in one send, the second split from a third read.
    const Bytes both = history_test::Join({Tick(71, 0xA1, "MSFT"), Bar(72, 0xB2, "IBM")});
    ASSERT_TRUE(client.SendAll(both.data(), both.size() - 100));
    ::Sleep(50);
    ASSERT_TRUE(client.SendAll(both.data() + both.size() - 100, 100));
    const auto copies = window.WaitForCopies(2);
    ASSERT_EQ(2u, copies.size());
    for (const auto& copy : copies) {
        EXPECT_EQ(146u, copy.dwData);
        ASSERT_EQ(96u, copy.bytes.size());
    }
    EXPECT_EQ(0xA1u, U32At(copies[0].bytes, 48));
    EXPECT_EQ(71u, U32At(copies[0].bytes, 52));
    EXPECT_EQ(0u, U32At(copies[0].bytes, 92));
    EXPECT_EQ(0xB2u, U32At(copies[1].bytes, 48));
    EXPECT_EQ(72u, U32At(copies[1].bytes, 52));
    EXPECT_EQ(5u, U32At(copies[1].bytes, 92));
    EXPECT_NE(0u, U32At(copies[0].bytes, 44));
    Sample();
    EXPECT_EQ(2u, m_probe.pending);

    const Bytes tsDays = Tick(73, 0xC3, "$TSDAYS");
    ASSERT_TRUE(client.SendAll(tsDays));
    Bytes reply;
    ASSERT_TRUE(client.ReadExactly(396, reply));
    EXPECT_EQ(CHistoryReplyRecords::BuildTsDaysReply(tsDays.data(), tsDays.size()), reply);
    EXPECT_EQ(2u, window.Copies().size());
}

TEST_F(HistoryServerThreadTest, ADailyRequestBecomesCopyData147WithItsRawFormAndItsNoDataResultIsAnswered)
{
    ASSERT_TRUE(StartDaily());
    CopyDataWindow window;
    UseMainWindow(window);
    CBlockingTestClient client;
    ASSERT_TRUE(client.Connect(m_probe.port));
    Authorise(client, "TestChart");
    ASSERT_TRUE(client.SendAll(Daily(12, 81, "AAPL", 20240301, 20240101)));
    const auto copies = window.WaitForCopies(1);
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ(147u, copies[0].dwData);
    const std::uint32_t socket = U32At(copies[0].bytes, 20);
    const CRuvDailyRequest expected = ExpectedDaily(socket, 81, "AAPL", 20240301, 20240101, "TestChart");
    const auto raw = expected.GetRawForm();
    EXPECT_EQ(Bytes(raw.begin(), raw.end()), copies[0].bytes);

    CHistServerData noData;
    noData.m_noData = 1;
    noData.m_request = expected;
    ASSERT_TRUE(m_daily.WriteRecord(noData));
    Post(server_messages::kDailyResults);
    const Bytes record = CHistoryReplyRecords::BuildDailyNoData(expected);
    ASSERT_EQ(204u, record.size());
    Bytes reply;
    ASSERT_TRUE(client.ReadExactly(204 + 32, reply));
    EXPECT_EQ(history_test::Join({record, CHistoryReplyRecords::BuildEndRecord(record)}), reply);
    Sample();
    EXPECT_EQ(0u, m_probe.pending);

    // Type 18 is handed on, but its no-data result gets no reply.
    ASSERT_TRUE(client.SendAll(Daily(18, 82, "AAPL", 20240301, 20240101)));
    ASSERT_EQ(2u, window.WaitForCopies(2).size());
    CHistServerData quiet;
    quiet.m_noData = 1;
    quiet.m_request = expected;
    quiet.m_request.m_requestType = 18;
    quiet.m_request.m_requestWord = 82;
    ASSERT_TRUE(m_daily.WriteRecord(quiet));
    Post(server_messages::kDailyResults);
    EXPECT_TRUE(client.ReceivesNothingWithin(300));
}

TEST_F(HistoryServerThreadTest, DailyResultsThatSpilledIntoTheSecondBufferAreAllAnswered)
{
    ASSERT_TRUE(StartDaily());
    CopyDataWindow window;
    UseMainWindow(window);
    CBlockingTestClient client;
    ASSERT_TRUE(client.Connect(m_probe.port));
    Authorise(client, "TestChart");
    constexpr std::uint32_t kRequests = 10;
    for (std::uint32_t word = 1; word <= kRequests; ++word) {
        ASSERT_TRUE(client.SendAll(Daily(12, word, "AAPL", 20240301, 20240101)));
    }
    const auto copies = window.WaitForCopies(kRequests);
    ASSERT_EQ(kRequests, copies.size());
    const std::uint32_t socket = U32At(copies[0].bytes, 20);

    // Bars make each result large, so the writer fills the first buffer after three and goes on
    // in "_1"; two rounds, as the first overflow used to end the channel for good.
    std::size_t replyBytes = 0;
    for (std::uint32_t round = 0; round < 2; ++round) {
        for (std::uint32_t i = 1; i <= kRequests / 2; ++i) {
            CHistServerData result;
            result.m_noData = 1;
            result.m_request = ExpectedDaily(socket, round * (kRequests / 2) + i, "AAPL", 20240301, 20240101,
                                             "TestChart");
            result.m_bars.resize(400);
            replyBytes += CHistoryReplyRecords::BuildDailyNoData(result.m_request).size() + 32;
            ASSERT_TRUE(m_daily.WriteRecord(result)) << round << " " << i;
        }
        Post(server_messages::kDailyResults);
        Bytes reply;
        ASSERT_TRUE(client.ReadExactly(replyBytes, reply)) << "round " << round;
        replyBytes = 0;
    }
    Sample();
    EXPECT_EQ(0u, m_probe.pending);
}

TEST_F(HistoryServerThreadTest, TickResultsFromTheChannelAreAnsweredAsTheCoreBuildsThem)
{
    ASSERT_TRUE(StartTick());
    CopyDataWindow window;
    UseMainWindow(window);
    CBlockingTestClient client;
    ASSERT_TRUE(client.Connect(m_probe.port));
    Authorise(client, "TestChart");
    ASSERT_TRUE(client.SendAll(Bar(91, 0xB1, "MSFT")));
    ASSERT_TRUE(client.SendAll(Tick(92, 0xA2, "MSFT")));
    const auto copies = window.WaitForCopies(2);
    ASSERT_EQ(2u, copies.size());

    CTickServerData bars;
    bars.m_request = TickRequestFrom(copies[0].bytes);
    bars.m_bars.resize(30);
    for (std::size_t i = 0; i < bars.m_bars.size(); ++i) {
        bars.m_bars[i].time = static_cast<std::int32_t>(history_test::UnixSeconds(2024, 3, 1, 9, 30, 0) + 60 * i);
    }
    bars.m_lastPart = 1;
    CTickServerData noData;
    noData.m_noData = 1;
    noData.m_request = TickRequestFrom(copies[1].bytes);

    // What the core sends for them to a client holding the same pending requests.
    history_test::RecordingSink expected;
    CHistoryClientState state(bars.m_request.m_clientSocket);
    state.AddPendingTick(bars.m_request);
    state.AddPendingTick(noData.m_request);
    CHistoryReplies().ProcessCmpTickServerDataSv(bars, &state, &expected);
    CHistoryReplies().SendTickServerNoData(noData, &state, &expected);
    const Bytes all = expected.AllSent();
    ASSERT_FALSE(all.empty());

    ASSERT_TRUE(m_results.WriteRecord(bars));
    ASSERT_TRUE(m_results.WriteRecord(noData));
    Post(server_messages::kTickResults);
    Bytes reply;
    ASSERT_TRUE(client.ReadExactly(all.size(), reply));
    EXPECT_EQ(all, reply);
    EXPECT_TRUE(client.ReceivesNothingWithin(200));
    Sample();
    EXPECT_EQ(0u, m_probe.pending);
}

TEST_F(HistoryServerThreadTest, KeepAlivesReachAuthorisedClientsOnEveryPortAfterThePeriod)
{
    const CKeepAliveRecord::Bytes keepAlive = CKeepAliveRecord::Build();
    for (bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "tick" : "daily");
        m_probe.started.reset();
        ASSERT_TRUE(tick ? StartTick(150) : StartDaily(150));
        std::vector<std::unique_ptr<CBlockingTestClient>> clients;
        for (UINT port : tick ? std::vector<UINT>{m_probe.port, m_probe.extraPort} : std::vector<UINT>{m_probe.port}) {
            clients.push_back(std::make_unique<CBlockingTestClient>());
            ASSERT_TRUE(clients.back()->Connect(port));
            Authorise(*clients.back(), "TestChart");
        }
        CBlockingTestClient stranger;
        ASSERT_TRUE(stranger.Connect(m_probe.port));
        for (auto& client : clients) {
            for (int i = 0; i < 2; ++i) {
                Bytes record;
                ASSERT_TRUE(client->ReadExactly(keepAlive.size(), record));
                EXPECT_EQ(Bytes(keepAlive.begin(), keepAlive.end()), record);
            }
        }
        EXPECT_TRUE(stranger.ReceivesNothingWithin(400));
        Post(server_messages::kCloseAndEnd);
        ASSERT_TRUE(m_thread.Wait(20000));
        m_thread.Close();
        m_results.CloseArray();
        m_daily.CloseArray();
    }
}

TEST_F(HistoryServerThreadTest, AClosedClientsStateAndPendingRequestsAreFreedAndItsResultsGoNowhere)
{
    ASSERT_TRUE(StartDaily());
    CopyDataWindow window;
    UseMainWindow(window);
    CBlockingTestClient leaving;
    CBlockingTestClient staying;
    ASSERT_TRUE(leaving.Connect(m_probe.port));
    ASSERT_TRUE(staying.Connect(m_probe.port));
    Authorise(leaving, "Leaving");
    Authorise(staying, "Staying");
    ASSERT_TRUE(leaving.SendAll(Daily(12, 1, "AAPL", 20240301, 20240101)));
    ASSERT_TRUE(leaving.SendAll(Daily(12, 2, "IBM", 20240301, 20240101)));
    const auto copies = window.WaitForCopies(2);
    ASSERT_EQ(2u, copies.size());
    Sample();
    EXPECT_EQ(2u, m_probe.clientStates);
    EXPECT_EQ(2u, m_probe.pending);

    leaving.Close();
    const auto end = std::chrono::steady_clock::now() + kBound;
    do {
        ::Sleep(10);
        Sample();
    } while (m_probe.clientStates != 1 && std::chrono::steady_clock::now() < end);
    EXPECT_EQ(1u, m_probe.clientStates);
    EXPECT_EQ(0u, m_probe.pending);

    // A newcomer (which may well get the leaving client's socket handle) asks too: its request
    // names another connection, and the leaving client's late result reaches nobody.
    CBlockingTestClient newcomer;
    ASSERT_TRUE(newcomer.Connect(m_probe.port));
    Authorise(newcomer, "Newcomer");
    ASSERT_TRUE(newcomer.SendAll(Daily(12, 1, "AAPL", 20240301, 20240101)));
    ASSERT_EQ(3u, window.WaitForCopies(3).size());
    const std::uint32_t leavingId = U32At(copies[0].bytes, 20);
    EXPECT_NE(leavingId, U32At(window.Copies()[2].bytes, 20));

    CHistServerData late;
    late.m_noData = 1;
    late.m_request = ExpectedDaily(leavingId, 1, "AAPL", 20240301, 20240101, "Leaving");
    ASSERT_TRUE(m_daily.WriteRecord(late));
    Post(server_messages::kDailyResults);
    EXPECT_TRUE(staying.ReceivesNothingWithin(300));
    EXPECT_TRUE(newcomer.ReceivesNothingWithin(300));
    Sample();
    EXPECT_EQ(1u, m_probe.pending) << "the newcomer's request still waits";
}

TEST_F(HistoryServerThreadTest, AnOversizedRecordDropsOnlyThatClient)
{
    ASSERT_TRUE(StartTick());
    CBlockingTestClient bad;
    CBlockingTestClient good;
    ASSERT_TRUE(bad.Connect(m_probe.port));
    ASSERT_TRUE(good.Connect(m_probe.extraPort));
    Authorise(bad, "Bad");
    Authorise(good, "Good");
    ASSERT_TRUE(bad.SendAll(Request(2, 396, 1).U32(16, 0x7FFFFFFF).bytes));
    Bytes rest;
    EXPECT_TRUE(bad.ReadUntilClosed(rest));
    EXPECT_TRUE(rest.empty());
    const Bytes tsDays = Tick(5, 6, "$TSDAYS");
    ASSERT_TRUE(good.SendAll(tsDays));
    Bytes reply;
    EXPECT_TRUE(good.ReadExactly(396, reply));
}

TEST_F(HistoryServerThreadTest, RequestsGoOnlyToAMainWindowOfThisProcess)
{
    ASSERT_TRUE(StartDaily());
    CopyDataWindow window;
    Post(server_messages::kMainWindow, static_cast<LPARAM>(0x4321));
    CBlockingTestClient client;
    ASSERT_TRUE(client.Connect(m_probe.port));
    Authorise(client, "TestChart");
    ASSERT_TRUE(client.SendAll(Daily(12, 1, "AAPL", 20240301, 20240101)));
    Sample();
    EXPECT_TRUE(window.Copies().empty());
    EXPECT_EQ(1u, m_probe.pending);  // listed all the same; its result can still be answered
    UseMainWindow(window);
    ASSERT_TRUE(client.SendAll(Daily(12, 2, "AAPL", 20240301, 20240101)));
    EXPECT_EQ(1u, window.WaitForCopies(1).size());
}

TEST_F(HistoryServerThreadTest, CloseAndEndClosesEveryClientAndEndsTheThread)
{
    for (bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "tick" : "daily");
        m_probe.started.reset();
        ASSERT_TRUE(tick ? StartTick() : StartDaily());
        CBlockingTestClient client;
        ASSERT_TRUE(client.Connect(m_probe.port));
        Authorise(client, "TestChart");
        Post(server_messages::kCloseAndEnd);
        ASSERT_TRUE(m_thread.Wait(20000));
        DWORD exitCode = 1;
        ASSERT_TRUE(m_thread.GetExitCode(exitCode));
        EXPECT_EQ(0u, exitCode);
        Bytes rest;
        EXPECT_TRUE(client.ReadUntilClosed(rest));
        m_thread.Close();
        m_results.CloseArray();
        m_daily.CloseArray();
    }
}

}  // namespace

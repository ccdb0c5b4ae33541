// The history threads' base with its sockets: a test subclass speaks a tiny text protocol in
// place of the history requests ("AUTH", "QUIET", "COUNT", "COPY"), so the base's messages,
// broadcasts, client list and channel reading can be driven by real TCP clients on 127.0.0.1.
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerSocketThread.h"

#include "framework/afx/AppName.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/SocketInit.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureDataSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/KeepAliveRecord.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ListenSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeStatusFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/tests/BlockingTestClient.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/tests/CopyDataWindow.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/tests/TestWorkFolder.h"
#include "server/feed/channels/MemoryCommunicationControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr auto kBound = std::chrono::seconds(20);
const UINT kMainToServer = CWinThread::RegisterThreadMessage(server_messages::kMainToServer);
const UINT kProbeMessage = CWinThread::RegisterThreadMessage("RUVBASETEST_PROBE");
const char kBaseName[] = "RUVBASETEST";

// What the thread under test reports, written on its thread and read by the test.
struct Probe {
    std::mutex lock;
    std::condition_variable changed;
    std::optional<bool> started;
    UINT port = 0;
    UINT extraPort = 0;
    std::string address;
    std::string extraAddress;
    int tickData = 0;
    int tickNoData = 0;
    int dailyData = 0;
    int dailyNoData = 0;
    std::vector<HWND> mainWindows;  // one per probe message
    // Each reader's record-log name and switch once the channel is attached.
    std::vector<std::pair<std::string, bool>> recordLogs;

    template <class Condition>
    bool WaitUntil(Condition condition)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, kBound, condition);
    }

    template <class Change>
    void Note(Change change)
    {
        std::lock_guard<std::mutex> guard(lock);
        change();
        changed.notify_all();
    }
};

class TestHistoryThread : public CServerSocketThread {
public:
    TestHistoryThread(Probe& probe, UINT port, UINT extraPort) : m_probe(probe), m_portArg(port), m_extraArg(extraPort) {}

    BOOL InitInstance() override
    {
        const BOOL ok = Initialise(kBaseName) && OpenPorts();
        if (ok) {
            BuildMessageStat();
            CServerSocketThread::InitInstance();
        }
        m_probe.Note([&] {
            m_probe.started = ok != FALSE;
            m_probe.port = GetListenPort();
            for (const CChannelRecordLog* log : {&m_quoteReader.RecordLog(), &m_tickReader.RecordLog(), &m_dailyReader.RecordLog()}) {
                m_probe.recordLogs.emplace_back(log->GetFileName(), log->IsOn());
            }
            UINT ignored = 0;
            m_serverSocket.GetSockName(m_probe.address, ignored);
            if (m_serverSocket.m_extraListener != nullptr) {
                m_serverSocket.m_extraListener->GetSockName(m_probe.extraAddress, m_probe.extraPort);
            }
        });
        return ok;
    }

    BOOL OpenPorts() override { return CreateServers(m_portArg, m_extraArg); }

    BOOL OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbeMessage) {
            m_probe.Note([&] { m_probe.mainWindows.push_back(GetMainWindow()); });
            return TRUE;
        }
        return CServerSocketThread::OnThreadMessage(message, wParam, lParam);
    }

    void GlueData(const std::uint8_t* data, int length, SOCKET socket) override
    {
        CDodureDataSocket* client = m_serverSocket.FindClient(socket);
        const std::string text(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
        if (text == "AUTH" || text == "QUIET") {
            client->m_authorised = 1;
            client->m_quiet = text == "QUIET" ? 1 : 0;
            Reply(*client, "OK");
        } else if (text == "COUNT") {
            Reply(*client, std::to_string(m_serverSocket.m_clients.size()));
        } else if (text == "COPY") {
            const std::uint8_t request[4] = {1, 2, 3, 4};
            COPYDATASTRUCT copy = {147, sizeof request, const_cast<std::uint8_t*>(request)};
            SendCopyData(GetMainWindow(), copy);
            Reply(*client, "SENT");
        }
        client->ClearReceiveBuffer();
    }

    void ProcessCmpTickServerDataSv(CTickServerData&) override { m_probe.Note([&] { ++m_probe.tickData; }); }
    void SendTickServerNoData(CTickServerData&) override { m_probe.Note([&] { ++m_probe.tickNoData; }); }
    void ProcessCmpHistServerData(CHistServerData&) override { m_probe.Note([&] { ++m_probe.dailyData; }); }
    void SendHistServerNoData(CHistServerData&) override { m_probe.Note([&] { ++m_probe.dailyNoData; }); }

private:
    static void Reply(CDodureDataSocket& client, const std::string& text)
    {
        client.Send(text.c_str(), static_cast<int>(text.size()));
    }

    Probe& m_probe;
    UINT m_portArg;
    UINT m_extraArg;
};


class ServerSocketThreadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AfxSetAppName("ruvbasetest");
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

    void CreateChannel()
    {
        ASSERT_TRUE(m_results.CreateArray(std::string(kBaseName) + "DWORDEXTENDED", TRUE));
        ASSERT_TRUE(m_daily.CreateArray(std::string(kBaseName) + "DWORDEXTENDED", FALSE));
    }

    bool Start(UINT port = 0, UINT extraPort = 0)
    {
        auto* thread = new TestHistoryThread(m_probe, port, extraPort);
        m_thread = thread->CreateThread();
        if (!m_thread.IsValid()) {
            delete thread;
            return false;
        }
        return m_probe.WaitUntil([this] { return m_probe.started.has_value(); }) && *m_probe.started;
    }

    void Post(WPARAM code, LPARAM lParam = 0)
    {
        const auto end = std::chrono::steady_clock::now() + kBound;
        while (!m_thread.PostThreadMessage(kMainToServer, code, lParam) && std::chrono::steady_clock::now() < end) {
            ::Sleep(2);
        }
    }

    // The main window the thread holds once it has handled everything posted before.
    HWND ReportedMainWindow()
    {
        std::size_t before = 0;
        {
            std::lock_guard<std::mutex> guard(m_probe.lock);
            before = m_probe.mainWindows.size();
        }
        const auto end = std::chrono::steady_clock::now() + kBound;
        while (!m_thread.PostThreadMessage(kProbeMessage, 0, 0) && std::chrono::steady_clock::now() < end) {
            ::Sleep(2);
        }
        EXPECT_TRUE(m_probe.WaitUntil([&] { return m_probe.mainWindows.size() > before; }));
        std::lock_guard<std::mutex> guard(m_probe.lock);
        return m_probe.mainWindows.back();
    }

    static std::string Ask(CBlockingTestClient& client, const std::string& request, std::size_t replyLength)
    {
        EXPECT_TRUE(client.SendAll(reinterpret_cast<const std::uint8_t*>(request.data()), request.size()));
        Bytes reply;
        EXPECT_TRUE(client.ReadExactly(replyLength, reply)) << request;
        return std::string(reply.begin(), reply.end());
    }

    CTestWorkFolder m_folder{"ruv_base_test"};
    CMemoryCommunicationControl<CTickServerData> m_results;
    CMemoryCommunicationControl<CHistServerData> m_daily;
    Probe m_probe;
    CThreadHandle m_thread;
    afx::MessageBoxCaptionHandler m_previousBoxes;
    std::vector<std::string> m_boxes;
};

TEST_F(ServerSocketThreadTest, BothListenersTakeLocalClientsOnly)
{
    CreateChannel();
    ASSERT_TRUE(Start());
    EXPECT_NE(0u, m_probe.port);
    EXPECT_NE(0u, m_probe.extraPort);
    EXPECT_EQ("127.0.0.1", m_probe.address);
    EXPECT_EQ("127.0.0.1", m_probe.extraAddress);
}

TEST_F(ServerSocketThreadTest, EveryReaderNamesItsRecordLogAndKeepsItOff)
{
    CreateChannel();
    ASSERT_TRUE(Start());
    const std::pair<std::string, bool> off("wrs.txt", false);
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{off, off, off}), m_probe.recordLogs);
}

TEST_F(ServerSocketThreadTest, ClientsOfBothPortsGetTheSameBroadcastsStampedWithTheirOwnCounts)
{
    CreateChannel();
    ASSERT_TRUE(Start());
    CBlockingTestClient main;
    CBlockingTestClient extra;
    CBlockingTestClient quiet;
    CBlockingTestClient stranger;
    ASSERT_TRUE(main.Connect(m_probe.port));
    ASSERT_TRUE(extra.Connect(m_probe.extraPort));
    ASSERT_TRUE(quiet.Connect(m_probe.port));
    ASSERT_TRUE(stranger.Connect(m_probe.extraPort));
    EXPECT_EQ("OK", Ask(main, "AUTH", 2));
    EXPECT_EQ("OK", Ask(extra, "AUTH", 2));
    EXPECT_EQ("OK", Ask(quiet, "QUIET", 2));

    Post(server_messages::kStatusFrame);
    Post(server_messages::kKeepAlive);
    Post(server_messages::kKeepAliveDaily);
    Post(server_messages::kStatusFrame);

    const CRealTimeStatusFrame::Bytes status = CRealTimeStatusFrame::Build();
    const CKeepAliveRecord::Bytes keepAlive = CKeepAliveRecord::Build();
    for (CBlockingTestClient* client : {&main, &extra, &quiet}) {
        // Send count after the reply is 1; every send counts, whatever the frame.
        for (std::uint32_t clientWord : {1u, 4u}) {
            Bytes frame;
            ASSERT_TRUE(client->ReadExactly(status.size(), frame));
            EXPECT_TRUE(std::equal(status.begin(), status.begin() + 12, frame.begin()));
            EXPECT_EQ(clientWord, CBlockingTestClient::Word(frame, 12));
            EXPECT_TRUE(std::equal(status.begin() + 20, status.end(), frame.begin() + 20));
            if (clientWord == 4) {
                break;
            }
            for (int i = 0; i < 2; ++i) {
                Bytes record;
                ASSERT_TRUE(client->ReadExactly(keepAlive.size(), record));
                EXPECT_TRUE(std::equal(keepAlive.begin(), keepAlive.end(), record.begin()));
            }
        }
    }
    EXPECT_TRUE(stranger.ReceivesNothingWithin(300));
}

TEST_F(ServerSocketThreadTest, AClosedClientLeavesTheList)
{
    CreateChannel();
    ASSERT_TRUE(Start());
    CBlockingTestClient leaving;
    CBlockingTestClient staying;
    ASSERT_TRUE(leaving.Connect(m_probe.port));
    ASSERT_TRUE(staying.Connect(m_probe.extraPort));
    EXPECT_EQ("2", Ask(staying, "COUNT", 1));
    leaving.Close();
    std::string count;
    const auto end = std::chrono::steady_clock::now() + kBound;
    while ((count = Ask(staying, "COUNT", 1)) != "1" && std::chrono::steady_clock::now() < end) {
        ::Sleep(10);
    }
    EXPECT_EQ("1", count);
}

TEST_F(ServerSocketThreadTest, ResultsAreHandedOnAndTheChannelIsReleased)
{
    CreateChannel();
    ASSERT_TRUE(Start());
    CTickServerData noData;
    noData.m_noData = 1;
    for (int round = 1; round <= 2; ++round) {
        // A channel mutex kept by the thread would make these writes fail after their wait.
        ASSERT_TRUE(m_results.WriteRecord(CTickServerData()));
        ASSERT_TRUE(m_results.WriteRecord(noData));
        Post(server_messages::kTickResults);
        EXPECT_TRUE(m_probe.WaitUntil([&] { return m_probe.tickData == round && m_probe.tickNoData == round; }));
    }
    CHistServerData dailyNoData;
    dailyNoData.m_noData = 1;
    ASSERT_TRUE(m_daily.WriteRecord(CHistServerData()));
    ASSERT_TRUE(m_daily.WriteRecord(dailyNoData));
    ASSERT_TRUE(m_daily.WriteRecord(CHistServerData()));
    Post(server_messages::kDailyResults);
    EXPECT_TRUE(m_probe.WaitUntil([&] { return m_probe.dailyData == 2 && m_probe.dailyNoData == 1; }));
}

TEST_F(ServerSocketThreadTest, RequestsReachTheMainWindowOnlyOnceItIsKnownAndOurs)
{
    CreateChannel();
    ASSERT_TRUE(Start());
    CopyDataWindow window;
    CBlockingTestClient client;
    ASSERT_TRUE(client.Connect(m_probe.port));
    EXPECT_EQ("SENT", Ask(client, "COPY", 4));
    Post(server_messages::kMainWindow, static_cast<LPARAM>(0x4321));
    EXPECT_EQ(nullptr, ReportedMainWindow());
    EXPECT_EQ("SENT", Ask(client, "COPY", 4));
    EXPECT_TRUE(window.Copies().empty());

    Post(server_messages::kMainWindow, reinterpret_cast<LPARAM>(window.Get()));
    EXPECT_EQ(window.Get(), ReportedMainWindow());
    EXPECT_EQ("SENT", Ask(client, "COPY", 4));
    const auto copies = window.Copies();
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ(147u, copies[0].dwData);
    EXPECT_EQ((Bytes{1, 2, 3, 4}), copies[0].bytes);
    EXPECT_EQ(reinterpret_cast<WPARAM>(window.Get()), copies[0].wParam);
}

TEST_F(ServerSocketThreadTest, CloseAndEndClosesEveryClientAndEndsTheThread)
{
    CreateChannel();
    ASSERT_TRUE(Start());
    CBlockingTestClient main;
    CBlockingTestClient extra;
    ASSERT_TRUE(main.Connect(m_probe.port));
    ASSERT_TRUE(extra.Connect(m_probe.extraPort));
    EXPECT_EQ("OK", Ask(main, "AUTH", 2));
    Post(server_messages::kCloseAndEnd);
    ASSERT_TRUE(m_thread.Wait(20000));
    DWORD exitCode = 1;
    ASSERT_TRUE(m_thread.GetExitCode(exitCode));
    EXPECT_EQ(0u, exitCode);
    for (CBlockingTestClient* client : {&main, &extra}) {
        Bytes rest;
        EXPECT_TRUE(client->ReadUntilClosed(rest));
        EXPECT_TRUE(rest.empty());
    }
}

TEST_F(ServerSocketThreadTest, AMissingChannelEndsTheThreadWithALineInTheErrorFile)
{
    EXPECT_FALSE(Start());
    ASSERT_TRUE(m_thread.Wait(20000));
    std::ifstream file("dodure.err", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string line = " - Memory operation error! Unable to connect to RT DWORDEXTENDED data array.\r\n";
    ASSERT_EQ(21 + line.size(), text.size()) << text;
    EXPECT_EQ(line, text.substr(21));
}

}  // namespace

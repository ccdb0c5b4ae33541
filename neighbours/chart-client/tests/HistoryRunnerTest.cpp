// One history session through the Winsock runner against the real tick history thread: the
// echo and the "$TSDAYS" answer come back over TCP on 127.0.0.1.
#include "framework/afx/SocketInit.h"
#include "neighbours/chart-client/HistoryChartSession.h"
#include "neighbours/chart-client/WinsockChartRunner.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/TickHistoryServerSocketThread.h"
#include "server/feed/channels/MemSharedArrayTemplate.h"
#include "server/feed/channels/MemoryCommunicationControl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <string>
#include <vector>

namespace {

std::atomic<UINT> g_port{0};

class PortReportingThread : public CTickHistoryServerSocketThread {
public:
    PortReportingThread() : CTickHistoryServerSocketThread(0, 0) {}
    BOOL InitInstance() override
    {
        const BOOL ok = CTickHistoryServerSocketThread::InitInstance();
        g_port = ok ? GetListenPort() : 0;
        return ok;
    }
};

TEST(HistoryRunner, ASessionIsEchoedAndAnsweredByTheTickThread)
{
    ASSERT_TRUE(AfxSocketInit());
    CMemoryCommunicationControl<CTickServerData> results;
    CMemSharedArrayTemplate<CHistServerData> daily;
    ASSERT_TRUE(results.CreateArray("TICKMAINTOCLIENTDWORDEXTENDED", TRUE));
    ASSERT_TRUE(daily.CreateArray("TICKMAINTOCLIENTDWORDEXTENDED", FALSE));
    auto* thread = new PortReportingThread();
    CThreadHandle handle = thread->CreateThread();
    ASSERT_TRUE(handle.IsValid());
    for (int i = 0; i < 2000 && g_port == 0; ++i) {
        ::Sleep(5);
    }
    ASSERT_NE(0u, g_port.load());

    std::vector<std::string> lines;
    CHistoryChartSession session("RunnerTest", {{CHistoryChartSession::Ask::Kind::ticks, "$TSDAYS"}}, 1, 1709287200,
                                 [&](const std::string& line) { lines.push_back(line); });
    CWinsockChartRunner runner;
    std::vector<IChartSession*> sessions{&session};
    // Closes the connection once the answer is in, so the run ends without waiting for the bound.
    std::thread stopper([&] {
        for (int i = 0; i < 400 && lines.size() < 2; ++i) {
            ::Sleep(10);
        }
        runner.Stop();
    });
    const auto outcomes = runner.Run(static_cast<std::uint16_t>(g_port.load()), sessions, 10);
    stopper.join();
    ASSERT_EQ(1u, outcomes.size());
    EXPECT_TRUE(outcomes[0].connected);
    EXPECT_FALSE(session.HasFailed());
    ASSERT_EQ(2u, lines.size()) << ::testing::PrintToString(lines);
    EXPECT_EQ("echo: server \"ZuRaveve(tm) Server 1.0\"", lines[0]);
    EXPECT_EQ("tsdays: TSDAYS=9898 TSSYSTEM=TICKSRV-H-05", lines[1]);

    const UINT message = CWinThread::RegisterThreadMessage(server_messages::kMainToServer);
    while (!handle.PostThreadMessage(message, server_messages::kCloseAndEnd, 0)) {
        ::Sleep(2);
    }
    EXPECT_TRUE(handle.Wait(20000));
}

}  // namespace

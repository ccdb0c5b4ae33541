// Start of the servers, the feed's opening, the timers and their guards, and the exit order.
#include "server/app/engine/EngineTimerIds.h"
#include "server/app/engine/tests/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace engine_timers;
using ::testing::ElementsAre;
using EngineStart = EngineFixture;

TEST_F(EngineStart, FrameTimersThenServersOnceWithTheirChannelsThreadsAndTimers)
{
    engine->OnFrameCreated();
    EXPECT_EQ(timers.running, (std::map<unsigned, unsigned>{{kStartServers, 1000}, {kAnswered, 1000}, {kFormula, 10}}));

    engine->OnTimer(kStartServers);
    EXPECT_FALSE(timers.IsRunning(kStartServers));
    EXPECT_EQ(channels.creations, 1);
    // Channels under the group mutex, then the real-time thread and its window, then the
    // history threads with theirs: they answer their clients through it.
    EXPECT_THAT(threads.calls, ElementsAre("lock 50000", "unlock", "start rt", "lock 5000", "unlock", "post rt 144 4660",
                                           "close mutex", "start tick", "post tick 144 4660", "start daily",
                                           "post daily 144 4660"));
    const std::pair<unsigned, unsigned> expected[] = {{kOpenFeed, 500},    {kSymbolCount, 1000}, {kRefresh, 1000},
                                                      {kNoDataCheck, 60000}, {kPinning, 300000}, {kAnswered, 1000},
                                                      {kFormula, 10}};
    for (const auto& [id, period] : expected) {
        EXPECT_EQ(timers.Period(id), period) << "timer " << id;
    }
    EXPECT_FALSE(timers.IsRunning(kAutoStart));
    EXPECT_EQ(frame.calls.front(), "enable after start");
    EXPECT_TRUE(frame.boxes.empty());

    EXPECT_TRUE(engine->StartServers());
    EXPECT_EQ(channels.creations, 1) << "the servers start only once";
}

TEST_F(EngineStart, StartFailuresAreReportedAndTheRestStillStarts)
{
    threads.startResult[static_cast<int>(EServerThread::realTime)] = false;
    threads.mutexFree = false;
    engine->StartServers();
    EXPECT_THAT(frame.boxes, ElementsAre("MAIN Create arrays. Feed control mutex bloked!",
                                         "MAIN Start servers. Feed control mutex bloked!", "Starting Threads Error!"));
    EXPECT_EQ(channels.creations, 1);
    EXPECT_THAT(threads.calls, ElementsAre("lock 50000", "start rt", "lock 5000", "close mutex", "start tick",
                                           "post tick 144 4660", "start daily", "post daily 144 4660"));
}

TEST_F(EngineStart, PostsAreRetriedUntilAcceptedButNotToAThreadThatEnded)
{
    threads.refusals[0] = 3;
    engine->StartServers();
    EXPECT_EQ(system.slept, 6u) << "three refusals, 2 ms apart";
    EXPECT_NE(std::find(threads.calls.begin(), threads.calls.end(), "post rt 144 4660"), threads.calls.end());

    // The thread ends while a post is refused: the retry stops at once.
    threads.running[0] = false;
    system.slept = 0;
    std::vector<CTradeDataRecordDword> changed(2);
    engine->PublishChangedQuotes(changed);
    EXPECT_EQ(system.slept, 0u);
    EXPECT_TRUE(changed.empty());
}

TEST_F(EngineStart, AutomaticStartHidesTheWindowAndStartsCollectionAfterFiveSeconds)
{
    options.m_autoLoad = 1;
    options.m_autoConnect = 1;
    MakeEngine();
    engine->StartServers();
    EXPECT_NE(std::find(frame.calls.begin(), frame.calls.end(), "hide"), frame.calls.end());
    EXPECT_EQ(timers.Period(kAutoStart), 5000u);
}

TEST_F(EngineStart, FeedOpensByTimerZeroWhichRetriesUntilTheThreadStarts)
{
    engine->StartServers();
    feed.startupResult = false;
    engine->OnTimer(kOpenFeed);
    engine->OnTimer(kOpenFeed);
    EXPECT_TRUE(timers.IsRunning(kOpenFeed));
    EXPECT_FALSE(engine->IsFeedOpened());
    EXPECT_EQ(frame.panes.count({0, 2}), 0u);
    EXPECT_EQ(frame.calls.back(), "tray Quoriant RT - Disconnected");

    feed.startupResult = true;
    engine->OnTimer(kOpenFeed);
    EXPECT_TRUE(engine->IsFeedOpened());
    EXPECT_FALSE(timers.IsRunning(kOpenFeed));
    EXPECT_EQ((frame.panes[{0, 2}]), "Data feed opened");
    EXPECT_EQ(feed.calls.size(), 3u);
}

TEST_F(EngineStart, PanesShowSymbolCountAndProcessedRecords)
{
    AddSymbols({"AAA", "BBB"});
    engine->OnTimer(kSymbolCount);
    std::vector<CTradeDataRecordDword> changed(5);
    channels.quoteRoom = 3;
    threads.running[0] = true;
    engine->PublishChangedQuotes(changed);
    engine->OnTimer(kRefresh);
    EXPECT_EQ((frame.panes[{1, 1}]), "Symbols: 2");
    EXPECT_EQ((frame.panes[{0, 1}]), "Processed: 3") << "only records written count";
    EXPECT_EQ(frame.calls.back(), "refresh");
}

TEST_F(EngineStart, ExitEndsTheThreadsInOrderWithBoundedWaits)
{
    engine->Uninitialise();
    EXPECT_TRUE(threads.calls.empty()) << "nothing before the servers started";

    MakeEngine();
    StartConnected();
    threads.calls.clear();
    system.traces.clear();
    engine->Uninitialise();
    EXPECT_EQ(feed.calls.back(), "disconnect");
    EXPECT_THAT(threads.calls, ElementsAre("post rt 38144 0", "wait rt 5000", "post daily 38144 0", "wait daily 5000",
                                           "post tick 38144 0", "wait tick 5000"));
    EXPECT_THAT(system.traces,
                ElementsAre("Uninitialise: Uninitializing RT server.", "Uninitialise: Termination message has been sent.",
                            "Uninitialise: RT unitialized.", "Uninitialise: Uninitializing Daily server.",
                            "Uninitialise: Termination message has been sent.", "Uninitialise: Daily unitialized.",
                            "Uninitialise: Uninitializing Tick server.",
                            "Uninitialise: Termination message has been sent.", "Uninitialise: Tick unitialized."));
    EXPECT_FALSE(engine->IsConnected());
    EXPECT_FALSE(engine->IsFeedOpened());

    threads.calls.clear();
    engine->Uninitialise();
    engine->OnTimer(kFormula);
    EXPECT_TRUE(threads.calls.empty()) << "once only; the timers stop with it";
}

TEST_F(EngineStart, ThreadsEndAtExitEvenWhenTheFeedNeverOpened)
{
    engine->StartServers();
    threads.calls.clear();
    engine->Uninitialise();
    EXPECT_EQ(threads.calls.size(), 6u);
    EXPECT_TRUE(feed.calls.empty());
}

TEST_F(EngineStart, ABoxDoesNotLetItsOwnLoopRunTheHandlersAgain)
{
    engine->StartServers();
    AddSymbols({"AAA"});
    int nestedAdvises = 0;
    frame.duringBox = [&] {
        // The box's message loop dispatches timers and commands meanwhile.
        const std::size_t before = feed.calls.size();
        engine->OnTimer(kAdviseList);
        engine->OnTimer(kAutoStart);
        engine->OnStartDataCollection();
        nestedAdvises += static_cast<int>(feed.calls.size() - before);
    };
    engine->OnStartDataCollection();  // the feed is not open yet
    EXPECT_THAT(frame.boxes, ElementsAre("Data feed is not initialised!", "Connection to data feed failed!"));
    EXPECT_EQ(nestedAdvises, 0);
    EXPECT_EQ((frame.panes[{1, 0}]), "Connection to data feed failed!") << "a box inside a box becomes a status text";
}

// With the feed open, the timers the box's loop dispatches would connect, advise and open the
// feed again inside the handler that showed the box; each skips its tick while the box is up,
// and runs again once it is closed.
TEST_F(EngineStart, TheTimersThatCanShowABoxSkipTheirTickWhileABoxIsUp)
{
    engine->StartServers();
    AddSymbols({"AAA"});
    engine->OnTimer(kOpenFeed);
    feed.connectResult = false;
    const unsigned boxTimers[] = {kOpenFeed, kAdviseStarted, kNoDataCheck, kAutoStart,
                                  kAdviseList, kUnadviseList, kAnswered};
    std::vector<std::string> nestedCalls;
    frame.duringBox = [&] {
        const std::size_t before = feed.calls.size();
        for (unsigned id : boxTimers) {
            engine->OnTimer(id);
        }
        nestedCalls.assign(feed.calls.begin() + static_cast<std::ptrdiff_t>(before), feed.calls.end());
    };
    engine->OnStartDataCollection();
    EXPECT_THAT(frame.boxes, ElementsAre("Connection to data feed failed!"));
    EXPECT_THAT(nestedCalls, ::testing::IsEmpty()) << "feed calls made by timers inside the box";

    frame.duringBox = nullptr;
    feed.calls.clear();
    engine->OnTimer(kAutoStart);
    EXPECT_THAT(feed.calls, ElementsAre("connect")) << "the restart runs once the box is closed";
}

TEST_F(EngineStart, AutomaticRestartReportsFailuresInTheStatusBarNotInBoxes)
{
    engine->StartServers();
    engine->OnTimer(kOpenFeed);
    feed.connectResult = false;
    engine->OnTimer(kAutoStart);
    engine->OnTimer(kAutoStart);
    EXPECT_TRUE(frame.boxes.empty());
    EXPECT_EQ((frame.panes[{1, 0}]), "Connection to data feed failed!");
    EXPECT_EQ(std::count(feed.calls.begin(), feed.calls.end(), "connect"), 2);
}

TEST_F(EngineStart, PinningTimerTracesAndPins)
{
    engine->OnTimer(kPinning);
    EXPECT_EQ(system.pins, 1);
    EXPECT_EQ(system.traces.back(), "OnTimer: Setting affinity");
}

}  // namespace

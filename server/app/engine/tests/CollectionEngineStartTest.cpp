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

// The timers that can show a box or change the lists, each in a state that gives it work to
// do: the box's message loop dispatches them inside the handler that showed the box, and there
// a tick must leave everything as it was. Each case runs on a fixture of its own.
class EngineBoxTimers;
struct SBoxTimerCase {
    const char* work;
    unsigned timer;
    void (EngineBoxTimers::*arrange)();
};
void PrintTo(const SBoxTimerCase& c, std::ostream* out)
{
    *out << c.work;
}

class EngineBoxTimers : public EngineFixture, public ::testing::WithParamInterface<SBoxTimerCase> {
public:
    static const std::vector<SBoxTimerCase>& Cases()
    {
        static const std::vector<SBoxTimerCase> cases = {
            {"timer 0 opens the feed", kOpenFeed, &EngineBoxTimers::FeedNotOpened},
            {"timer 16 advises the started symbols", kAdviseStarted, &EngineBoxTimers::StartedSymbolNotAdvised},
            {"timer 17 re-requests a silent symbol", kNoDataCheck, &EngineBoxTimers::SilentSymbol},
            {"timer 18 restarts collection", kAutoStart, &EngineBoxTimers::ConnectionLost},
            {"timer 19 advises the advise list", kAdviseList, &EngineBoxTimers::SymbolToAdvise},
            {"timer 20 unadvises the unadvise list", kUnadviseList, &EngineBoxTimers::SymbolToUnadvise},
            {"timer 21 hands the answered requests to the document", kAnswered, &EngineBoxTimers::RequestAnswered},
        };
        return cases;
    }

protected:
    void Arrange() { (this->*GetParam().arrange)(); }

    // Everything these timers change, as text.
    std::string Effects() const
    {
        std::string text = "feed:";
        for (const std::string& call : feed.calls) {
            text += " " + call;
        }
        text += "; to advise:";
        for (const std::string& name : Names(engine->GetAdviseList())) {
            text += " " + name;
        }
        text += "; to unadvise:";
        for (const std::string& name : Names(engine->GetUnadviseList())) {
            text += " " + name;
        }
        text += "; answers waiting: " + std::to_string(engine->GetAnsweredCount());
        text += "; collecting: " + std::to_string(doc->GetCollectingCount());
        text += "; pinned: " + std::to_string(system.pins);
        text += "; timers set:";
        for (const std::string& call : timers.calls) {
            text += " " + call.substr(4);
        }
        return text;
    }

private:
    void FeedNotOpened() { engine->StartServers(); }
    void StartedSymbolNotAdvised()
    {
        AddSymbols({"AAA"});
        StartConnected();
    }
    void SilentSymbol()
    {
        ASSERT_TRUE(doc->AddSymbol(RuledSymbol("AAA", SReconnectInfo::rerequestSymbol)));
        StartConnected();
        engine->OnTimer(kAdviseStarted);
        utcNow = utcNow + COleDateTimeSpan(0, 0, 61, 0);
    }
    void ConnectionLost()
    {
        AddSymbols({"AAA"});
        StartConnected();
        engine->OnCopyData(CCollectionEngine::kCopyDisconnected, nullptr, 0);
    }
    void SymbolToAdvise()
    {
        AddSymbols({"AAA"});
        StartConnected();
        engine->StartSymbolCollection(0);
    }
    void SymbolToUnadvise()
    {
        AddSymbols({"AAA", "BBB"});
        StartConnected();
        engine->OnTimer(kAdviseStarted);
        engine->StopSymbolCollection(0);  // BBB goes on: collection goes on
    }
    void RequestAnswered()
    {
        AddSymbols({"AAA"});
        StartConnected();
        feed.channel.push_back(Answered(Symbol("AAA", "AAA")));
        engine->OnMessageFromFeed(CCollectionEngine::kFeedAnswered, 0);
    }
};

// Outside a box the tick does its work: the state gives it some.
TEST_P(EngineBoxTimers, EachHasWorkOutsideABox)
{
    SCOPED_TRACE(GetParam().work);
    Arrange();
    const std::string idle = Effects();
    engine->OnTimer(GetParam().timer);
    ASSERT_NE(Effects(), idle) << "nothing for the timer to do";
}

TEST_P(EngineBoxTimers, EachSkipsItsTickWhileABoxIsUp)
{
    SCOPED_TRACE(GetParam().work);
    Arrange();
    // The stop command cannot make the program folder current and shows a box; its loop
    // dispatches the timer meanwhile.
    system.installPath = "C:\\Quoriant RT";
    std::string beforeTick;
    std::string afterTick;
    frame.duringBox = [&] {
        beforeTick = Effects();
        engine->OnTimer(GetParam().timer);
        afterTick = Effects();
    };
    engine->OnStopDataCollection();
    ASSERT_THAT(frame.boxes, ElementsAre("Unable to set program directory!"));
    EXPECT_EQ(afterTick, beforeTick) << "the tick inside the box acted";
}

INSTANTIATE_TEST_SUITE_P(Timers, EngineBoxTimers, ::testing::ValuesIn(EngineBoxTimers::Cases()),
                         [](const ::testing::TestParamInfo<SBoxTimerCase>& info) {
                             return "Timer" + std::to_string(info.param.timer);
                         });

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

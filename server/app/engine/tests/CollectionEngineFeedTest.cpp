// The feed's WM_COPYDATA codes and "FEEDTOMAINMESSAGE" codes, reconnects, publishing and the
// history threads' requests.
#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/app/engine/EngineTimerIds.h"
#include "server/app/engine/tests/EngineFixture.h"
#include "server/symbols/formulas/FormulaSymbol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace engine_timers;
using ::testing::ElementsAre;
using EngineFeed = EngineFixture;

std::vector<std::uint8_t> ArchiveOf(CVendorData record)
{
    std::vector<std::uint8_t> bytes(4096);
    CArchive ar(CArchive::store, bytes.data(), bytes.size());
    record.Serialize(ar);
    bytes.resize(ar.GetPosition());
    return bytes;
}

TEST_F(EngineFeed, StatusTextsGoToTheirPanesAndAreReadOnlyWithinTheirSize)
{
    const char text[] = {'R', 'e', 'a', 'd', 'y', 'X', 'X'};
    engine->OnCopyData(4, text, 5);
    EXPECT_EQ((frame.panes[{1, 0}]), "Ready");
    engine->OnCopyData(7, "Lost", 5);
    EXPECT_EQ((frame.panes[{1, 0}]), "Lost");
    engine->OnCopyData(12, "Main", 5);
    EXPECT_EQ((frame.panes[{0, 0}]), "Main");
    for (std::uint32_t code : {0u, 2u, 3u, 5u, 8u, 9u, 10u, 14u, 999u}) {
        engine->OnCopyData(code, "ignored", 8);
    }
    EXPECT_EQ(frame.panes.size(), 2u);
    EXPECT_TRUE(feed.calls.empty());
    EXPECT_TRUE(timers.calls.empty());
}

TEST_F(EngineFeed, ConnectedLocksTheConfigurationAndAdvisesAfterASecond)
{
    engine->StartServers();
    timers.Set(kAutoStart, 2000);
    engine->OnCopyData(CCollectionEngine::kCopyConnected, nullptr, 0);
    EXPECT_TRUE(engine->IsConnected());
    EXPECT_FALSE(timers.IsRunning(kAutoStart));
    EXPECT_EQ(timers.Period(kAdviseStarted), 1000u);
    EXPECT_FALSE(frame.configurationEnabled);
    EXPECT_EQ(frame.calls.back(), "tray Quoriant RT - Connected");
}

TEST_F(EngineFeed, DisconnectedRestartsByTheFlagsAndTheReconnectOption)
{
    struct Case {
        const char* name;
        bool userStop;
        bool reconnectAll;
        std::uint32_t reconnectAction;
        unsigned restartMs;  // 0: no restart
        bool box;
    };
    const Case cases[] = {
        {"lost connection, option 0", false, false, 0, 2000, false},
        {"lost connection, option 1", false, false, 1, 0, true},
        {"user's stop", true, false, 0, 0, false},
        {"no-data check reconnects all", false, true, 1, 20000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.m_reconnectAction = c.reconnectAction;
        timers.running.clear();
        frame.boxes.clear();
        MakeEngine();
        StartConnected();
        if (c.reconnectAll) {
            // A silent symbol whose rule says "reconnect all".
            int done = 0;
            ASSERT_TRUE(doc->RequestSymbol(RuledSymbol("AAA", SReconnectInfo::reconnectAll), done));
            utcNow = utcNow + COleDateTimeSpan(0, 0, 61, 0);
            engine->OnTimer(kNoDataCheck);
            EXPECT_EQ(feed.calls.back(), "disconnect");
        }
        if (c.userStop) {
            engine->OnStopDataCollection();
            EXPECT_EQ(feed.calls.back(), "disconnect");
        }
        engine->OnCopyData(CCollectionEngine::kCopyDisconnected, nullptr, 0);
        EXPECT_FALSE(engine->IsConnected());
        EXPECT_TRUE(frame.configurationEnabled);
        EXPECT_EQ(timers.Period(kAutoStart), c.restartMs);
        EXPECT_EQ(frame.boxes, c.box ? std::vector<std::string>{"Data feed disconnected!"} : std::vector<std::string>{});
        EXPECT_FALSE(engine->IsReconnectAll());
        utcNow = COleDateTime(2024, 3, 5, 16, 0, 0);
        doc = MakeDocument();
        frame.document = doc.get();
    }
}

TEST_F(EngineFeed, UserStopWhileARestartIsPendingCancelsTheRestart)
{
    StartConnected();
    engine->OnCopyData(CCollectionEngine::kCopyDisconnected, nullptr, 0);
    ASSERT_EQ(timers.Period(kAutoStart), 2000u);
    engine->OnStopDataCollection();
    EXPECT_FALSE(timers.IsRunning(kAutoStart));
}

TEST_F(EngineFeed, FeedRecordsBeforeTheFirstConnectedAreNotRead)
{
    feed.channel.push_back(Record(Symbol("AAA", "AAA"), {{1, 1.5}}));
    EXPECT_EQ(engine->OnMessageFromFeed(CCollectionEngine::kFeedNewRecords, 0), 1);
    EXPECT_TRUE(feed.calls.empty());
    const std::vector<std::uint8_t> bytes = ArchiveOf(feed.channel.front());
    engine->OnCopyData(CCollectionEngine::kCopyRecord, bytes.data(), bytes.size());
    EXPECT_TRUE(channels.quotes.empty());
}

TEST_F(EngineFeed, RecordsOfACollectedSymbolArePublishedAndAnnounced)
{
    StartConnected();
    AddSymbols({"AAA"});
    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(Symbol("AAA", "AAA"), done));
    threads.calls.clear();
    feed.channel.push_back(Record(Symbol("AAA", "AAA"), {{1, 1.25}, {2, 1.5}}));
    feed.channel.push_back(Record(Symbol("ZZZ", "ZZZ"), {{1, 9.0}}));
    EXPECT_EQ(engine->OnMessageFromFeed(CCollectionEngine::kFeedNewRecords, 0), 1);
    ASSERT_EQ(channels.quotes.size(), 1u);
    EXPECT_EQ(channels.quotes[0].m_symbol, "AAA");
    EXPECT_THAT(threads.calls, ElementsAre("post rt 2322 0"));
    EXPECT_EQ(engine->GetProcessedCount(), 1u);
    EXPECT_TRUE(doc->GetChangedRecords().empty());

    // One record by value.
    const std::vector<std::uint8_t> bytes = ArchiveOf(Record(Symbol("AAA", "AAA"), {{1, 1.30}}));
    engine->OnCopyData(CCollectionEngine::kCopyRecord, bytes.data(), bytes.size());
    EXPECT_EQ(channels.quotes.size(), 2u);
    // A damaged block changes nothing.
    engine->OnCopyData(CCollectionEngine::kCopyRecord, bytes.data(), bytes.size() / 2);
    EXPECT_EQ(channels.quotes.size(), 2u);
}

TEST_F(EngineFeed, AnsweredRecordsAreQueuedWhicheverCodeReadThemAndTicksNever)
{
    StartConnected();
    AddSymbols({"AAA", "BBB"});
    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(Symbol("AAA", "AAA"), done));
    ASSERT_TRUE(doc->RequestSymbol(Symbol("BBB", "BBB"), done));
    // Code 13 finds a tick before the answer in the shared channel: the tick is published, only
    // the answer is queued.
    feed.channel.push_back(Record(Symbol("AAA", "AAA"), {{1, 1.25}}));
    feed.channel.push_back(Answered(Symbol("BBB", "BBB")));
    engine->OnMessageFromFeed(CCollectionEngine::kFeedAnswered, 0);
    EXPECT_EQ(engine->GetAnsweredCount(), 1u);
    EXPECT_EQ(channels.quotes.size(), 1u);
    // WM_COPYDATA 13 with values is not an answer.
    const std::vector<std::uint8_t> tick = ArchiveOf(Record(Symbol("AAA", "AAA"), {{1, 1.25}}));
    engine->OnCopyData(CCollectionEngine::kCopyAnswered, tick.data(), tick.size());
    EXPECT_EQ(engine->GetAnsweredCount(), 1u);
    const std::vector<std::uint8_t> answer = ArchiveOf(Answered(Symbol("AAA", "AAA")));
    engine->OnCopyData(CCollectionEngine::kCopyAnswered, answer.data(), answer.size());
    EXPECT_EQ(engine->GetAnsweredCount(), 2u);

    engine->OnTimer(kAnswered);
    EXPECT_EQ(engine->GetAnsweredCount(), 0u);
    EXPECT_EQ(doc->GetCollectingCount(), 0);
}

TEST_F(EngineFeed, FiveAnswersAreHandedOverInOneTickOldestFirst)
{
    StartConnected();
    AddSymbols({"A1", "A2", "A3", "A4", "A5", "A6"});
    int done = 0;
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6"}) {
        ASSERT_TRUE(doc->RequestSymbol(Symbol(name, name), done));
    }
    for (const char* name : {"A1", "A2", "A3", "A4", "A5"}) {
        feed.channel.push_back(Answered(Symbol(name, name)));
    }
    engine->OnMessageFromFeed(CCollectionEngine::kFeedAnswered, 0);
    EXPECT_EQ(engine->GetAnsweredCount(), 5u);
    engine->OnTimer(kAnswered);
    EXPECT_EQ(doc->GetCollectingCount(), 1);
    EXPECT_TRUE(doc->IsSymbolCollected(Symbol("A6", "A6")));
}

TEST_F(EngineFeed, ComposedQuotesArePublishedByTheFormulaTimer)
{
    StartConnected();
    threads.calls.clear();
    engine->OnTimer(kFormula);
    EXPECT_TRUE(threads.calls.empty()) << "nothing collected, nothing published";

    // A composite computed on the timer from a collected symbol: each computation is written
    // to the real-time channel and announced, and counted as processed.
    auto twice = std::make_unique<CFormulaSymbol>();
    twice->tsSymbol = "TWICE";
    twice->formulaMode = 0;
    twice->calcMode = 1;
    twice->periodMs = CFormulaSymbol::kRecalculateStepMs;
    twice->commonText = "AAA + AAA";
    twice->AddFormula(CFormulaSymbol::kCommonFormulaKey, twice->commonText);
    ASSERT_TRUE(doc->GetFormulaEngine().AddSymbol(std::move(twice)));
    AddSymbols({"AAA"});
    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(Symbol("AAA", "AAA"), done));
    feed.channel.push_back(Record(Symbol("AAA", "AAA"), {{1, 1.25}}));
    engine->OnMessageFromFeed(CCollectionEngine::kFeedNewRecords, 0);
    channels.quotes.clear();
    threads.calls.clear();
    const std::uint64_t processed = engine->GetProcessedCount();

    engine->OnTimer(kFormula);
    ASSERT_EQ(channels.quotes.size(), 1u);
    EXPECT_EQ(channels.quotes[0].m_symbol, "TWICE");
    EXPECT_THAT(threads.calls, ElementsAre("post rt 2322 0"));
    EXPECT_EQ(engine->GetProcessedCount(), processed + 1);
}

// --- the history threads' requests ---

std::array<std::uint8_t, CRuvTickRequest::kRawSize> TickRequest(std::uint32_t word)
{
    CRuvTickRequest request;
    request.m_clientSocket = 77;
    request.m_requestWord = word;
    request.m_firstWord = 5;
    request.m_barWord = 1;
    request.m_start = COleDateTime(2024, 3, 1, 9, 30, 0);
    return request.GetRawForm();
}

std::array<std::uint8_t, CRuvDailyRequest::kRawSize> DailyRequest(std::uint32_t word)
{
    CRuvDailyRequest request;
    request.m_clientSocket = 78;
    request.m_requestType = 12;
    request.m_requestWord = word;
    request.m_period = 3;
    return request.GetRawForm();
}

TEST_F(EngineFeed, HistoryRequestsAreAnsweredAsNoDataToTheirThread)
{
    engine->StartServers();
    threads.calls.clear();
    const auto tick = TickRequest(41);
    const auto daily = DailyRequest(42);
    engine->OnCopyData(CRuvTickRequest::kCopyDataCode, tick.data(), tick.size());
    engine->OnCopyData(CRuvDailyRequest::kCopyDataCode, daily.data(), daily.size());
    EXPECT_THAT(channels.answers, ElementsAre("tick tick 41", "daily daily 42"));
    EXPECT_THAT(threads.calls, ElementsAre("post tick 2323 0", "post daily 2324 0"));
    // Sizes other than the request's are not requests.
    engine->OnCopyData(CRuvTickRequest::kCopyDataCode, tick.data(), tick.size() - 1);
    engine->OnCopyData(CRuvDailyRequest::kCopyDataCode, tick.data(), tick.size());
    engine->OnCopyData(CRuvDailyRequest::kCopyDataCode, nullptr, CRuvDailyRequest::kRawSize);
    EXPECT_EQ(channels.answers.size(), 2u);
}

}  // namespace

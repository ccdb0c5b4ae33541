// Subscriptions: the started symbols with their resume index, the advise and unadvise lists in
// one ordered step, single symbols, the no-data check and the filter libraries.
#include "server/app/engine/EngineTimerIds.h"
#include "server/app/engine/tests/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace engine_timers;
using ::testing::ElementsAre;
using EngineLists = EngineFixture;

std::int32_t KeepAll(void*)
{
    return 1;
}

TEST_F(EngineLists, StartedSymbolsAreAdvisedOnlyWhenTheDocumentTookThem)
{
    AddSymbols({"AAA", "BBB", "CCC", "DDD"});
    CSymbolConfig noTemplate = Symbol("CCC", "CCC");
    noTemplate.templateName = "Missing";
    ASSERT_TRUE(doc->UpdateSymbol("CCC", noTemplate));
    CSymbolConfig inactive = Symbol("DDD", "DDD");
    inactive.active = 0;
    ASSERT_TRUE(doc->UpdateSymbol("DDD", inactive));
    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(Symbol("BBB", "BBB"), done));  // collected already

    StartConnected();
    engine->OnTimer(kAdviseStarted);
    EXPECT_THAT(feed.advised, ElementsAre("AAA"));
    EXPECT_THAT(frame.boxes, ElementsAre("CCC : The Data collection template or Data filter DLL is not found!"));
    EXPECT_FALSE(timers.IsRunning(kAdviseStarted));
    EXPECT_EQ(doc->GetCollectingCount(), 2);
}

TEST_F(EngineLists, AdviseResumesAfterTheIndexTheFeedReached)
{
    AddSymbols({"AAA", "BBB", "CCC"});
    StartConnected();
    feed.adviseRoom = 1;
    engine->OnTimer(kAdviseStarted);
    EXPECT_THAT(feed.advised, ElementsAre("AAA"));
    EXPECT_EQ(doc->GetCollectingCount(), 1) << "the entries of the symbols not sent are released";
    EXPECT_EQ(timers.Period(kAdviseStarted), 1000u);

    feed.adviseRoom = 1000;
    engine->OnTimer(kAdviseStarted);
    EXPECT_THAT(feed.advised, ElementsAre("AAA", "BBB", "CCC"));
    EXPECT_EQ(doc->GetCollectingCount(), 3);
}

TEST_F(EngineLists, StartCommandConnectsFirstAndAdvisesOnceConnected)
{
    AddSymbols({"AAA"});
    engine->OnTimer(kStartServers);
    engine->OnTimer(kOpenFeed);
    engine->OnStartDataCollection();
    EXPECT_EQ(feed.calls.back(), "connect");
    EXPECT_EQ(timers.Period(kAdviseStarted), 5u);
    EXPECT_EQ(frame.calls.back(), "press 32790");
    engine->OnTimer(kAdviseStarted);
    EXPECT_TRUE(feed.advised.empty()) << "waits for the connection";
    engine->OnCopyData(CCollectionEngine::kCopyConnected, nullptr, 0);
    engine->OnTimer(kAdviseStarted);
    EXPECT_THAT(feed.advised, ElementsAre("AAA"));
}

TEST_F(EngineLists, AReRequestedSymbolIsCancelledThenAdvisedInOneTick)
{
    ASSERT_TRUE(doc->AddSymbol(RuledSymbol("AAA", SReconnectInfo::rerequestSymbol)));
    StartConnected();
    engine->OnTimer(kAdviseStarted);
    ASSERT_THAT(feed.advised, ElementsAre("AAA"));

    utcNow = utcNow + COleDateTimeSpan(0, 0, 61, 0);
    engine->OnTimer(kNoDataCheck);
    EXPECT_THAT(Names(engine->GetAdviseList()), ElementsAre("AAA"));
    EXPECT_THAT(Names(engine->GetUnadviseList()), ElementsAre("AAA"));
    EXPECT_EQ(timers.Period(kAdviseList), 1000u);
    EXPECT_EQ(timers.Period(kUnadviseList), 1000u);
    // An answer is queued too: the old rule made each of these wait for another.
    feed.channel.push_back(Answered(Symbol("ZZZ", "ZZZ")));
    engine->OnMessageFromFeed(CCollectionEngine::kFeedAnswered, 0);

    feed.calls.clear();
    engine->OnTimer(kAdviseList);
    EXPECT_THAT(feed.calls, ElementsAre("unadvise", "advise"));
    EXPECT_THAT(feed.advised, ElementsAre("AAA", "AAA"));
    EXPECT_TRUE(engine->GetAdviseList().empty());
    EXPECT_TRUE(engine->GetUnadviseList().empty());
    EXPECT_EQ(engine->GetAnsweredCount(), 0u);
    EXPECT_FALSE(timers.IsRunning(kAdviseList));
    EXPECT_FALSE(timers.IsRunning(kUnadviseList));
    EXPECT_TRUE(doc->IsSymbolCollected(Symbol("AAA", "AAA")));
}

TEST_F(EngineLists, SingleSymbolStartsOnceAndOnlyWithATemplate)
{
    AddSymbols({"AAA", "BBB"});
    CSymbolConfig noTemplate = Symbol("BBB", "BBB");
    noTemplate.templateName = "Missing";
    ASSERT_TRUE(doc->UpdateSymbol("BBB", noTemplate));
    engine->OnTimer(kStartServers);
    engine->OnTimer(kOpenFeed);

    engine->StartSymbolCollection(0);  // disconnected: connects first
    EXPECT_EQ(feed.calls.back(), "connect");
    engine->StartSymbolCollection(0);
    engine->StartSymbolCollection(1);
    engine->StartSymbolCollection(7);  // no such row
    EXPECT_THAT(Names(engine->GetAdviseList()), ElementsAre("AAA", "BBB"));
    EXPECT_EQ(timers.Period(kAdviseList), 500u);

    engine->OnCopyData(CCollectionEngine::kCopyConnected, nullptr, 0);
    engine->OnTimer(kAdviseList);
    EXPECT_THAT(feed.advised, ElementsAre("AAA")) << "no subscription without a collection entry";
    EXPECT_THAT(frame.boxes, ElementsAre("BBB : The data collection template is not found!"));
    EXPECT_TRUE(engine->GetAdviseList().empty());
    engine->StartSymbolCollection(0);
    engine->OnTimer(kAdviseList);
    EXPECT_THAT(feed.advised, ElementsAre("AAA")) << "a collected symbol is not advised twice";
}

TEST_F(EngineLists, StoppingTheLastSymbolStopsCollection)
{
    AddSymbols({"AAA", "BBB"});
    StartConnected();
    engine->OnTimer(kAdviseStarted);
    ASSERT_EQ(doc->GetCollectingCount(), 2);

    engine->StopSymbolCollection(0);
    EXPECT_THAT(Names(engine->GetUnadviseList()), ElementsAre("AAA"));
    EXPECT_EQ(timers.Period(kUnadviseList), 500u);
    EXPECT_EQ(doc->GetCollectingCount(), 1);
    EXPECT_NE(feed.calls.back(), "disconnect");
    engine->OnTimer(kUnadviseList);
    EXPECT_THAT(feed.unadvised, ElementsAre("AAA"));

    engine->StopSymbolCollection(1);
    EXPECT_EQ(doc->GetCollectingCount(), 0);
    EXPECT_EQ(feed.calls.back(), "disconnect");
    EXPECT_EQ(frame.calls.back(), "press 32791");
}

TEST_F(EngineLists, SymbolsWithAFilterNeedItsLoadedLibrary)
{
    CDataDll loaded;
    loaded.path = "C:\\filters\\pass.dll";
    loaded.name = "Pass";
    loaded.hModule = reinterpret_cast<void*>(0x10000);
    loaded.pfnDoFilter = &KeepAll;
    CDataDll failed;
    failed.path = "C:\\filters\\broken.dll";
    filters.libraries = {loaded, failed};

    AddSymbols({"AAA", "BBB"});
    CSymbolConfig withFilter = Symbol("AAA", "AAA");
    withFilter.useDataFilter = 1;
    withFilter.dataFilter.path = loaded.path;
    ASSERT_TRUE(doc->UpdateSymbol("AAA", withFilter));
    CSymbolConfig brokenFilter = Symbol("BBB", "BBB");
    brokenFilter.useDataFilter = 1;
    brokenFilter.dataFilter.path = failed.path;
    ASSERT_TRUE(doc->UpdateSymbol("BBB", brokenFilter));

    StartConnected();
    ASSERT_EQ(engine->GetFilterLibraries().size(), 2u);
    engine->OnTimer(kAdviseStarted);
    EXPECT_THAT(feed.advised, ElementsAre("AAA"));
    EXPECT_THAT(frame.boxes, ElementsAre("BBB : The Data collection template or Data filter DLL is not found!"));
    CSymbolConfig stored;
    ASSERT_TRUE(doc->GetSymbol("AAA", stored));
    EXPECT_EQ(stored.dataFilter.pfnDoFilter, &KeepAll);
    EXPECT_EQ(stored.dataFilter.name, "Pass");

    // Started on its own, the symbol is refused with the library named, not its template.
    frame.boxes.clear();
    engine->StartSymbolCollection(1);
    engine->OnTimer(kAdviseList);
    EXPECT_THAT(frame.boxes, ElementsAre("BBB : The Data filter DLL C:\\filters\\broken.dll is not found!"));
    EXPECT_THAT(feed.advised, ElementsAre("AAA"));
}

}  // namespace

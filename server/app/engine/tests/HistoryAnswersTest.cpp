// Answers to the history threads: raw requests read back, one kind at a time per channel,
// order per thread, the queue's cap.
#include "server/app/engine/HistoryAnswers.h"
#include "server/app/engine/tests/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class HistoryAnswersTest : public testing::Test {
protected:
    CTickServerData Tick(std::uint32_t word)
    {
        CTickServerData data;
        data.m_request.m_requestWord = word;
        return data;
    }
    CHistServerData Daily(std::uint32_t word)
    {
        CHistServerData data;
        data.m_request.m_requestWord = word;
        return data;
    }

    FakeThreads threads;
    FakeSystem system;
    FakeChannels channels;
    CServerPoster poster{threads, system};
    CHistoryAnswers answers{channels, poster};

    void SetUp() override
    {
        threads.Start(EServerThread::tick);
        threads.Start(EServerThread::daily);
        threads.calls.clear();
    }
};

TEST_F(HistoryAnswersTest, RawRequestsReadBackFieldByField)
{
    CRuvTickRequest tick;
    tick.m_metaStock = 1;
    tick.m_trendMark = 1;
    tick.m_clientSocket = 0x01020304;
    tick.m_firstWord = 7;
    tick.m_requestWord = 8;
    tick.m_start = COleDateTime(2024, 3, 1, 9, 30, 0);
    tick.m_end.SetStatus(COleDateTime::invalid);
    tick.m_barWord = 5;
    const auto tickRaw = tick.GetRawForm();
    const std::optional<CRuvTickRequest> t = CHistoryAnswers::ReadTickRequest(tickRaw.data(), tickRaw.size());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->m_clientSocket, 0x01020304u);
    EXPECT_EQ(t->m_firstWord, 7u);
    EXPECT_EQ(t->m_requestWord, 8u);
    EXPECT_EQ(t->m_barWord, 5u);
    EXPECT_EQ(t->m_metaStock, 1u);
    EXPECT_EQ(t->m_trendMark, 1u);
    EXPECT_TRUE(t->m_start == tick.m_start);
    EXPECT_EQ(t->m_end.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t->GetRawForm(), tickRaw);

    CRuvDailyRequest daily;
    daily.m_clientSocket = 9;
    daily.m_requestType = 22;
    daily.m_requestWord = 10;
    daily.m_secondWord = 11;
    daily.m_period = 12;
    const auto dailyRaw = daily.GetRawForm();
    const std::optional<CRuvDailyRequest> d = CHistoryAnswers::ReadDailyRequest(dailyRaw.data(), dailyRaw.size());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetRawForm(), dailyRaw);
    EXPECT_FALSE(CHistoryAnswers::ReadDailyRequest(tickRaw.data(), tickRaw.size()));
}

TEST_F(HistoryAnswersTest, AChannelNeverHoldsBothKinds)
{
    answers.Queue(EServerThread::tick, Tick(1));
    answers.Queue(EServerThread::tick, Daily(2));
    answers.Queue(EServerThread::tick, Tick(3));
    answers.Queue(EServerThread::daily, Daily(4));
    answers.Pump();
    // The daily answer waits for the tick thread to drain; the tick after it keeps its place;
    // the other thread is not held up.
    EXPECT_THAT(channels.answers, ElementsAre("tick tick 1", "daily daily 4"));
    EXPECT_THAT(threads.calls, ElementsAre("post daily 2324 0", "post tick 2323 0"));
    EXPECT_EQ(answers.GetQueuedCount(), 2u);

    answers.Pump();
    EXPECT_EQ(channels.answers.size(), 2u) << "still unread";

    channels.historyEmpty[static_cast<int>(EServerThread::tick)] = true;
    threads.calls.clear();
    answers.Pump();
    EXPECT_THAT(channels.answers, ElementsAre("tick tick 1", "daily daily 4", "tick daily 2"));
    EXPECT_THAT(threads.calls, ElementsAre("post tick 2324 0"));

    channels.historyEmpty[static_cast<int>(EServerThread::tick)] = true;
    answers.Pump();
    EXPECT_EQ(channels.answers.back(), "tick tick 3");
    EXPECT_EQ(answers.GetQueuedCount(), 0u);
}

TEST_F(HistoryAnswersTest, SameKindIsAddedWhileTheThreadHasNotReadYet)
{
    answers.Queue(EServerThread::tick, Tick(1));
    answers.Pump();
    answers.Queue(EServerThread::tick, Tick(2));
    answers.Pump();
    EXPECT_THAT(channels.answers, ElementsAre("tick tick 1", "tick tick 2"));
}

TEST_F(HistoryAnswersTest, TheQueueIsCapped)
{
    threads.running[static_cast<int>(EServerThread::tick)] = false;
    channels.historyEmpty[static_cast<int>(EServerThread::tick)] = false;
    answers.Queue(EServerThread::tick, Daily(0));
    for (std::size_t i = 1; i < CHistoryAnswers::kMaxQueued; ++i) {
        ASSERT_TRUE(answers.Queue(EServerThread::tick, Tick(static_cast<std::uint32_t>(i))));
    }
    EXPECT_FALSE(answers.Queue(EServerThread::tick, Tick(0)));
    EXPECT_EQ(answers.GetQueuedCount(), CHistoryAnswers::kMaxQueued);
}

}  // namespace

// The main thread's commands to the feed thread: the command channel's room, resume indexes,
// the retry table, and the bounds that keep the main thread from waiting for ever.
#include "server/feed/feedthread/FeedCommands.h"
#include "server/feed/feedthread/FeedRequestFactory.h"
#include "server/feed/feedthread/FeedStatusText.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"
#include "server/symbols/config/SymbolConfigArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A command channel that counts bytes like the real one (header 8, each record its archive
// form, refused beyond 65,535 - 2,048 - 112), a feed thread that can be ended, and a clock
// that moves only when the caller waits.
class CFakeCommandLink : public IFeedCommandLink {
public:
    static constexpr int kEmpty = 8;

    bool PostCommand(unsigned code) override
    {
        attempts.push_back(code);
        if (!running || !acceptPosts) {
            return false;
        }
        posted.push_back(code);
        return true;
    }
    bool IsFeedThreadRunning() override { return running; }
    int GetUsedSize() override { return usedSizeFails ? -1 : used; }
    bool AddRecord(const CRuvFeedMessage& message) override
    {
        if (used + 112 > 65535 - 2048) {
            return false;
        }
        CArchive ar;
        CRuvFeedMessage copy = message;
        copy.Serialize(ar);
        used += static_cast<int>(ar.GetBuffer().size());
        records.push_back(message);
        return true;
    }
    void Wait(unsigned milliseconds) override
    {
        waits.push_back(milliseconds);
        now += milliseconds;
        if (onWait) {
            onWait();
        }
    }
    std::uint64_t GetTickCount() override { return now; }

    void Drain() { used = kEmpty; }

    bool running = true;
    bool acceptPosts = true;
    bool usedSizeFails = false;
    int used = kEmpty;
    std::uint64_t now = 1000;
    std::vector<unsigned> attempts;
    std::vector<unsigned> posted;
    std::vector<unsigned> waits;
    std::vector<CRuvFeedMessage> records;
    std::function<void()> onWait;
};

CSymbolConfigArray Symbols(int count)
{
    CSymbolConfigArray symbols;
    for (int i = 0; i < count; ++i) {
        CSymbolConfig symbol;
        symbol.vendorSymbol = "SYM" + std::to_string(i);
        symbol.contract.symbol = symbol.vendorSymbol;
        symbol.contract.secType = "STK";
        symbol.contract.exchange = "SMART";
        symbol.contract.currency = "USD";
        symbols.Add(symbol);
    }
    return symbols;
}

class FeedCommandsTest : public ::testing::Test {
protected:
    CFakeCommandLink link;
    CFeedCommands commands{link};
    int index = 12345;
};

}  // namespace

TEST(FeedCommandTableTest, CodesIntervalsAndLimits)
{
    using Op = CFeedCommands::Operation;
    struct Row {
        Op operation;
        unsigned code;
        unsigned retryMs;
        int limit;
    };
    const Row rows[] = {
        {Op::startup, 0, 10, -1},   {Op::connect, 4, 55, -1},    {Op::advise, 4, 550, -1},
        {Op::unadvise, 4, 2, -1},   {Op::disconnect, 2, 2, -1},  {Op::command6, 6, 2, -1},
        {Op::shutdown, 3, 10, 500},
    };
    for (const Row& row : rows) {
        const CFeedCommands::Entry& entry = CFeedCommands::GetEntry(row.operation);
        EXPECT_EQ(entry.code, row.code);
        EXPECT_EQ(entry.retryMs, row.retryMs);
        EXPECT_EQ(entry.retryLimit, row.limit);
    }
}

TEST_F(FeedCommandsTest, APostIsRetriedAtItsIntervalUntilTaken)
{
    int refusals = 3;
    link.acceptPosts = false;
    link.onWait = [&] { link.acceptPosts = --refusals == 0; };
    EXPECT_TRUE(commands.Post(CFeedCommands::Operation::connect));
    EXPECT_EQ(link.waits, (std::vector<unsigned>{55, 55, 55}));
    EXPECT_EQ(link.posted, (std::vector<unsigned>{4}));
}

TEST_F(FeedCommandsTest, APostGivesUpAtOnceWhenTheThreadHasEnded)
{
    link.running = false;
    EXPECT_FALSE(commands.Post(CFeedCommands::Operation::startup));
    EXPECT_TRUE(link.waits.empty());
}

TEST_F(FeedCommandsTest, APostToAQueueThatStaysFullGivesUpInBoundedTime)
{
    link.acceptPosts = false;
    const std::uint64_t start = link.now;
    EXPECT_FALSE(commands.Post(CFeedCommands::Operation::disconnect));
    EXPECT_GE(link.now - start, CFeedCommands::kPostGiveUpMs);
    EXPECT_LE(link.now - start, CFeedCommands::kPostGiveUpMs + 2);
}

TEST_F(FeedCommandsTest, ShutdownStopsAfterFiveHundredRetries)
{
    link.acceptPosts = false;
    EXPECT_FALSE(commands.Post(CFeedCommands::Operation::shutdown));
    EXPECT_EQ(link.attempts.size(), 501u);
}

TEST_F(FeedCommandsTest, ConnectAppendsAConnectMessageAndWakesTheThread)
{
    EXPECT_TRUE(commands.Connect());
    ASSERT_EQ(link.records.size(), 1u);
    EXPECT_EQ(link.records[0].m_kind, CRuvFeedMessage::connect);
    EXPECT_EQ(link.posted, (std::vector<unsigned>{4}));
}

TEST_F(FeedCommandsTest, ConnectFailsWithoutAThreadOrRoom)
{
    link.running = false;
    EXPECT_FALSE(commands.Connect());
    link.running = true;
    link.used = 65535 - 2048;
    link.records.clear();
    EXPECT_FALSE(commands.Connect());
    EXPECT_TRUE(link.posted.empty());
}

TEST_F(FeedCommandsTest, AdviseOfNothingPostsNothing)
{
    EXPECT_TRUE(commands.AdviseSymbols(Symbols(0), &index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(link.attempts.empty());
}

TEST_F(FeedCommandsTest, AdviseAppendsEverySymbolAndPostsOnce)
{
    EXPECT_TRUE(commands.AdviseSymbols(Symbols(3), &index));
    EXPECT_EQ(index, 0);
    ASSERT_EQ(link.records.size(), 3u);
    EXPECT_EQ(link.records[2].m_kind, CRuvFeedMessage::realTime);
    EXPECT_EQ(link.records[2].m_request.m_action, CRuvRealTimeRequest::advise);
    EXPECT_EQ(link.records[2].m_request.m_vendorSymbol, "SYM2");
    EXPECT_EQ(link.posted, (std::vector<unsigned>{4}));
}

TEST_F(FeedCommandsTest, AdviseOnANearlyFullChannelDoesNotStart)
{
    link.used = 49100;
    EXPECT_FALSE(commands.AdviseSymbols(Symbols(2), &index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(link.records.empty());
    EXPECT_TRUE(link.attempts.empty());
}

TEST_F(FeedCommandsTest, AdviseStopsWhenRoomRunsOutAndNamesTheLastSent)
{
    const CSymbolConfigArray symbols = Symbols(1000);
    ASSERT_FALSE(commands.AdviseSymbols(symbols, &index));
    ASSERT_GE(index, 0);
    EXPECT_EQ(link.records.size(), static_cast<std::size_t>(index + 1));
    EXPECT_LE(CFeedCommands::kUsableSize - link.used, CFeedCommands::kSymbolRoom);
    EXPECT_EQ(link.records.back().m_request.m_vendorSymbol, "SYM" + std::to_string(index));
    EXPECT_EQ(link.posted.size(), 1u);
}

TEST_F(FeedCommandsTest, AdviseWithoutARunningThreadSendsNothing)
{
    link.running = false;
    EXPECT_FALSE(commands.AdviseSymbols(Symbols(2), &index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(link.records.empty());
}

TEST_F(FeedCommandsTest, AWakeUpThatNeverArrivesReportsWhatWasQueued)
{
    // Queued records stay in the channel; a caller that took them as unsent would subscribe
    // the same symbols twice.
    link.acceptPosts = false;
    EXPECT_FALSE(commands.AdviseSymbols(Symbols(2), &index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(link.records.size(), 2u);

    link.records.clear();
    EXPECT_FALSE(commands.UnadviseSymbols(Symbols(3), &index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(link.records.size(), 3u);
}

TEST_F(FeedCommandsTest, AdviseDoesNotStartWhenTheChannelCannotBeRead)
{
    link.usedSizeFails = true;
    EXPECT_FALSE(commands.AdviseSymbols(Symbols(2), &index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(link.records.empty());
}

TEST_F(FeedCommandsTest, UnadviseWaitsForTheFeedThreadToDrainTheChannel)
{
    int drains = 0;
    link.onWait = [&] {
        if (link.waits.size() % 3 == 0) {
            link.Drain();
            ++drains;
        }
    };
    EXPECT_TRUE(commands.UnadviseSymbols(Symbols(1000), &index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(link.records.size(), 1000u);
    EXPECT_GE(drains, 1);
    EXPECT_EQ(link.posted.size(), static_cast<std::size_t>(drains + 1));
    EXPECT_EQ(link.records[0].m_request.m_action, CRuvRealTimeRequest::unadvise);
    for (unsigned wait : link.waits) {
        EXPECT_EQ(wait, 55u);
    }
}

TEST_F(FeedCommandsTest, UnadviseGivesUpWhenTheChannelStaysFull)
{
    const std::uint64_t start = link.now;
    EXPECT_FALSE(commands.UnadviseSymbols(Symbols(1000), &index));
    EXPECT_EQ(link.records.size(), static_cast<std::size_t>(index + 1));
    EXPECT_GE(link.now - start, CFeedCommands::kUnadviseGiveUpMs);
    EXPECT_LE(link.now - start, CFeedCommands::kUnadviseGiveUpMs + 55);
}

TEST_F(FeedCommandsTest, UnadviseGivesUpWhenTheThreadEnds)
{
    link.onWait = [&] { link.running = false; };
    EXPECT_FALSE(commands.UnadviseSymbols(Symbols(1000), &index));
    EXPECT_EQ(link.waits.size(), 1u);
}

TEST_F(FeedCommandsTest, DisconnectNeedsAThread)
{
    link.running = false;
    EXPECT_FALSE(commands.Disconnect());
    EXPECT_TRUE(link.attempts.empty());
    link.running = true;
    EXPECT_TRUE(commands.Disconnect());
    EXPECT_EQ(link.posted, (std::vector<unsigned>{2}));
}

TEST(FeedRequestFactoryTest, FillsTheRequestFromTheSymbol)
{
    CSymbolConfig symbol;
    symbol.vendorSymbol = "ES DEC";
    symbol.exchange = "GLOBEX";
    symbol.dontWaitForVolume = 1;
    Contract& c = symbol.contract;
    c.conId = 12345;
    c.symbol = "ES";
    c.secType = "FUT";
    c.expiry = "202412";
    c.strike = 0.5;
    c.right = "C";
    c.multiplier = "50";
    c.exchange = "GLOBEX";
    c.primaryExchange = "CME";
    c.currency = "USD";
    c.localSymbol = "ESZ4";
    c.includeExpired = false;
    c.secIdType = "ISIN";
    c.secId = "X1";

    const CRuvFeedMessage advise = CFeedRequestFactory::FromSymbol(symbol, CRuvRealTimeRequest::advise);
    const CRuvRealTimeRequest& r = advise.m_request;
    EXPECT_EQ(advise.m_kind, CRuvFeedMessage::realTime);
    EXPECT_EQ(r.m_action, CRuvRealTimeRequest::advise);
    EXPECT_EQ(r.m_vendorSymbol, "ES DEC");
    EXPECT_EQ(r.m_secondSymbolText, "GLOBEX");
    EXPECT_EQ(r.m_contractId, 12345u);
    EXPECT_EQ(r.m_symbol, "ES");
    EXPECT_EQ(r.m_secType, "FUT");
    EXPECT_EQ(r.m_expiry, "202412");
    EXPECT_EQ(r.m_strike, 0.5);
    EXPECT_EQ(r.m_right, "C");
    EXPECT_EQ(r.m_multiplier, "50");
    EXPECT_EQ(r.m_exchange, "GLOBEX");
    EXPECT_EQ(r.m_primaryExchange, "GLOBEX");
    EXPECT_EQ(r.m_currency, "USD");
    EXPECT_EQ(r.m_localSymbol, "ESZ4");
    EXPECT_EQ(r.m_includeExpired, 0);
    EXPECT_EQ(r.m_secIdType, "ISIN");
    EXPECT_EQ(r.m_secId, "X1");
    EXPECT_EQ(r.m_configurationWord, 1u);
    EXPECT_EQ(r.m_requesterWord1 | r.m_requesterWord2 | r.m_requesterWord3, 0u);

    const CRuvFeedMessage unadvise = CFeedRequestFactory::FromSymbol(symbol, CRuvRealTimeRequest::unadvise);
    EXPECT_EQ(unadvise.m_request.m_action, CRuvRealTimeRequest::unadvise);
    EXPECT_EQ(unadvise.m_request.m_primaryExchange, "CME");
}

TEST(FeedStatusTextTest, TextsTravelByValueAndTheSizeIsChecked)
{
    std::string text;
    const std::string sent = "Datafeed ready";
    EXPECT_EQ(CFeedStatusText::SendLength(sent), sent.size());
    ASSERT_TRUE(CFeedStatusText::Read(sent.data(), sent.size(), text));
    EXPECT_EQ(text, sent);
    EXPECT_TRUE(CFeedStatusText::Read(nullptr, 0, text));
    EXPECT_EQ(text, "");
    const char withNul[] = {'a', 'b', '\0', 'c'};
    ASSERT_TRUE(CFeedStatusText::Read(withNul, sizeof withNul, text));
    EXPECT_EQ(text, "ab");
    EXPECT_FALSE(CFeedStatusText::Read(nullptr, 4, text)) << "a size without data";
    const std::string huge(CFeedStatusText::kMaxLength + 1, 'x');
    EXPECT_FALSE(CFeedStatusText::Read(huge.data(), huge.size(), text));
    EXPECT_EQ(CFeedStatusText::SendLength(huge), CFeedStatusText::kMaxLength);
}

// Subscriptions of the feed thread: advise and unadvise, the deferred queues, and cancelling
// everything, including requests that meet a TWS call which lets callbacks run inside it.
#include "server/feed/feedthread/MarketDataDesk.h"
#include "server/feed/feedthread/tests/FakeMarketDataPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MarketDataDeskTest : public ::testing::Test {
protected:
    void SetUp() override { desk.SetConnected(true); }

    void Advise(const std::string& symbol, std::uint32_t word1 = 0)
    {
        CRuvFeedMessage message = MakeRealTimeMessage(symbol, CRuvRealTimeRequest::advise);
        message.m_request.m_requesterWord1 = word1;
        desk.ProcessRealTimeRequest(message);
    }

    void Unadvise(const std::string& symbol, std::uint32_t word1 = 0)
    {
        CRuvFeedMessage message = MakeRealTimeMessage(symbol, CRuvRealTimeRequest::unadvise);
        message.m_request.m_requesterWord1 = word1;
        desk.ProcessRealTimeRequest(message);
    }

    std::vector<int> PlacedIds() const
    {
        std::vector<int> ids;
        for (const auto& placed : port.placed) {
            ids.push_back(placed.first);
        }
        return ids;
    }

    CFakeMarketDataPort port;
    CMarketDataDesk desk{port};
};

}  // namespace

TEST_F(MarketDataDeskTest, AdvisePlacesTheContractUnderANewTickerId)
{
    Advise("MSFT");
    Advise("AAPL");
    EXPECT_EQ(PlacedIds(), (std::vector<int>{1, 2}));
    const CRuvRealTimeRequest& placed = port.placed[0].second;
    EXPECT_EQ(placed.m_symbol, "MSFT");
    EXPECT_EQ(placed.m_exchange, "SMART");
    EXPECT_EQ(placed.m_primaryExchange, "") << "the primary exchange is never sent";
    ASSERT_NE(desk.GetTickers().Find(2), nullptr);
    EXPECT_EQ(desk.GetTickers().Find(2)->m_vendorSymbol, "AAPL");
    EXPECT_TRUE(port.written.empty());
}

TEST_F(MarketDataDeskTest, AdviseThatCannotBePlacedIsAnswered)
{
    desk.SetConnected(false);
    Advise("MSFT");
    desk.SetConnected(true);
    Advise("");
    EXPECT_TRUE(port.placed.empty());
    EXPECT_EQ(port.AnsweredSymbols(), (std::vector<std::string>{"MSFT", ""}));
    EXPECT_EQ(port.written[0].record.m_secType, "STK");
    EXPECT_TRUE(port.written[0].record.m_fields.empty());
}

TEST_F(MarketDataDeskTest, UnadviseCancelsTheSubscriptionWithTheSameSymbolAndWords)
{
    Advise("MSFT", 7);
    Advise("MSFT", 8);
    Unadvise("MSFT", 8);
    EXPECT_EQ(port.cancelled, (std::vector<int>{2}));
    EXPECT_EQ(desk.GetTickers().GetCount(), 1u);
    Unadvise("IBM");  // never advised
    Unadvise("MSFT", 9);
    EXPECT_EQ(port.cancelled, (std::vector<int>{2}));
    EXPECT_TRUE(port.written.empty()) << "an unadvise is not answered";
}

TEST_F(MarketDataDeskTest, AnUnadviseThatMeetsABusyMapWaitsForThePump)
{
    Advise("MSFT");
    Advise("AAPL");
    // A callback inside the first cancel brings the second unadvise.
    port.onCancelMktData = [this](int id) {
        if (id == 1) {
            Unadvise("AAPL");
        }
    };
    Unadvise("MSFT");
    EXPECT_EQ(port.cancelled, (std::vector<int>{1}));
    EXPECT_EQ(desk.GetDeferred().GetUnadviseCount(), 1u);
    desk.PumpQueuedRequests();
    EXPECT_EQ(port.cancelled, (std::vector<int>{1, 2}));
    EXPECT_EQ(desk.GetTickers().GetCount(), 0u);
}

TEST_F(MarketDataDeskTest, AnAdviseDuringAPlacementIsPlacedOnTheHundredAndFirstPump)
{
    port.onReqMktData = [this](int id) {
        if (id == 1) {
            Advise("AAPL");
        }
    };
    Advise("MSFT");
    EXPECT_EQ(PlacedIds(), (std::vector<int>{1}));
    EXPECT_EQ(desk.GetDeferred().GetAdviseCount(), 1u);
    for (int i = 0; i < 100; ++i) {
        desk.PumpDelayedRequest();
    }
    EXPECT_EQ(PlacedIds(), (std::vector<int>{1}));
    desk.PumpDelayedRequest();
    EXPECT_EQ(PlacedIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(desk.GetTickers().Find(2)->m_vendorSymbol, "AAPL");
}

TEST_F(MarketDataDeskTest, CancelAllCancelsAndAnswersEverySubscription)
{
    Advise("MSFT");
    Advise("AAPL");
    Advise("IBM");
    desk.CancelAllRequests();
    EXPECT_EQ(port.cancelled, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(port.AnsweredSymbols(), (std::vector<std::string>{"MSFT", "AAPL", "IBM"}));
    EXPECT_EQ(port.pausedMs, 30u);
    EXPECT_EQ(desk.GetTickers().GetCount(), 0u);
    EXPECT_FALSE(desk.IsBusy());
    Advise("MSFT");
    EXPECT_EQ(PlacedIds().back(), 4) << "ticker ids are never reused";
}

TEST_F(MarketDataDeskTest, CancelAllAnswersAdvisesStillWaitingToBePlaced)
{
    port.onReqMktData = [this](int id) {
        if (id == 1) {
            Advise("AAPL");
            Advise("IBM");
        }
    };
    Advise("MSFT");
    ASSERT_EQ(desk.GetDeferred().GetAdviseCount(), 2u);
    desk.CancelAllRequests();
    EXPECT_EQ(port.AnsweredSymbols(), (std::vector<std::string>{"MSFT", "AAPL", "IBM"}));
    EXPECT_EQ(desk.GetDeferred().GetAdviseCount(), 0u);
    EXPECT_EQ(port.cancelled, (std::vector<int>{1}));
}

TEST_F(MarketDataDeskTest, AConnectionLostInsideThePlacementAnswersTheAdvise)
{
    Advise("MSFT");
    port.onReqMktData = [this](int id) {
        if (id == 2) {
            desk.SetConnected(false);
            desk.CancelAllRequests();
        }
    };
    Advise("AAPL");
    EXPECT_EQ(port.AnsweredSymbols(), (std::vector<std::string>{"MSFT", "AAPL"}));
    EXPECT_EQ(desk.GetTickers().GetCount(), 0u);
}

TEST_F(MarketDataDeskTest, CancelAllCalledAgainInsideACancelAnswersEachOnce)
{
    Advise("MSFT");
    Advise("AAPL");
    bool again = true;
    port.onCancelMktData = [&](int) {
        if (again) {
            again = false;
            desk.CancelAllRequests();
        }
    };
    desk.CancelAllRequests();
    EXPECT_EQ(port.AnsweredSymbols(), (std::vector<std::string>{"MSFT", "AAPL"}));
    EXPECT_FALSE(desk.IsBusy());
}

TEST_F(MarketDataDeskTest, UnadvisesQueuedAtCancelAllAreRunAfterIt)
{
    Advise("MSFT");
    port.onCancelMktData = [this](int) { Unadvise("MSFT"); };
    desk.CancelAllRequests();
    EXPECT_EQ(desk.GetDeferred().GetUnadviseCount(), 0u);
    EXPECT_EQ(port.cancelled, (std::vector<int>{1})) << "the map was empty when the unadvise ran";
}

TEST_F(MarketDataDeskTest, PumpsWaitWhileDisconnected)
{
    Advise("MSFT");
    port.onCancelMktData = [this](int id) {
        if (id == 1) {
            Unadvise("MSFT");
        }
    };
    Unadvise("MSFT");
    ASSERT_EQ(desk.GetDeferred().GetUnadviseCount(), 1u);
    desk.SetConnected(false);
    desk.PumpQueuedRequests();
    EXPECT_EQ(desk.GetDeferred().GetUnadviseCount(), 1u);
}

TEST_F(MarketDataDeskTest, NothingIsPlacedOrWrittenWhileShuttingDown)
{
    Advise("MSFT");
    desk.SetShuttingDown();
    Advise("AAPL");
    desk.TickSize(1, 8, 100);
    desk.CancelAllRequests();
    EXPECT_EQ(PlacedIds(), (std::vector<int>{1}));
    EXPECT_TRUE(port.written.empty());
}

TEST_F(MarketDataDeskTest, ARecordThatDoesNotFitIsDroppedQuietly)
{
    Advise("MSFT");
    port.channelFull = true;
    desk.TickSize(1, 8, 100);
    EXPECT_TRUE(port.written.empty());
    port.channelFull = false;
    desk.TickSize(1, 8, 200);
    EXPECT_EQ(port.TickRecords(), (std::vector<std::string>{"{0,200,8}"}));
}

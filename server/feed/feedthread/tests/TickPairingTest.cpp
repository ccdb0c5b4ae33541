// Price/size pairing as the feed records show it: each case runs a tick sequence for one
// subscribed ticker and compares the fields of every record written.
#include "server/feed/feedthread/MarketDataDesk.h"
#include "server/feed/feedthread/tests/FakeMarketDataPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Tick {
    char type;  // 'p' price, 's' size
    int kind;
    double price;
    int size;
};

Tick P(int kind, double price) { return {'p', kind, price, 0}; }
Tick S(int kind, int size) { return {'s', kind, 0.0, size}; }

struct PairingCase {
    const char* name;
    bool dontWait;
    bool rejectSingleSize;
    std::vector<Tick> ticks;
    std::vector<std::string> records;
};

class TickPairingTest : public ::testing::TestWithParam<PairingCase> {};

class SubscribedDesk {
public:
    explicit SubscribedDesk(bool dontWait = false, bool rejectSingleSize = false)
    {
        desk.SetConnected(true);
        desk.SetRejectSingleSize(rejectSingleSize);
        desk.ProcessRealTimeRequest(MakeRealTimeMessage("MSFT", CRuvRealTimeRequest::advise, dontWait ? 1 : 0));
    }

    void Run(const std::vector<Tick>& ticks, int tickerId = 1)
    {
        for (const Tick& tick : ticks) {
            if (tick.type == 'p') {
                desk.TickPrice(tickerId, tick.kind, tick.price);
            } else {
                desk.TickSize(tickerId, tick.kind, tick.size);
            }
        }
    }

    CFakeMarketDataPort port;
    CMarketDataDesk desk{port};
};

}  // namespace

TEST_P(TickPairingTest, WritesTheExpectedRecords)
{
    const PairingCase& c = GetParam();
    SubscribedDesk subscribed(c.dontWait, c.rejectSingleSize);
    subscribed.Run(c.ticks);
    EXPECT_EQ(subscribed.port.TickRecords(), c.records);
    EXPECT_TRUE(subscribed.port.cancelled.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickPairingTest,
    ::testing::Values(
        PairingCase{"BidWithItsSize", false, false, {P(1, 1.5), S(0, 200)}, {"{1.5,0,1}{1.5,200,0}"}},
        PairingCase{"AskWithItsSize", false, false, {P(2, 2.5), S(3, 300)}, {"{2.5,0,2}{2.5,300,3}"}},
        PairingCase{"LastWithItsSize", false, false, {P(4, 3.5), S(5, 7)}, {"{3.5,0,4}{3.5,7,5}"}},
        PairingCase{"BidThenBidSendsTheFirstAlone", false, false, {P(1, 1.5), P(1, 1.6)}, {"{1.5,0,1}"}},
        PairingCase{"TheSecondBidPairsWithTheNextSize", false, false, {P(1, 1.5), P(1, 1.6), S(0, 9)},
                    {"{1.5,0,1}", "{1.6,0,1}{1.6,9,0}"}},
        PairingCase{"SingleSizeTakesThePreviousPrice", false, false, {P(1, 1.5), S(0, 200), S(0, 300)},
                    {"{1.5,0,1}{1.5,200,0}", "{1.5,0,1}{1.5,300,0}"}},
        PairingCase{"SingleSizeRejectedByOption", false, true, {P(1, 1.5), S(0, 200), S(0, 300)},
                    {"{1.5,0,1}{1.5,200,0}"}},
        PairingCase{"SizeWithoutAnyPriceIsDropped", false, false, {S(0, 300), S(3, 1), S(5, 2)}, {}},
        PairingCase{"AskMinusOneIsIgnored", false, false, {P(2, -1.0), S(3, 300)}, {}},
        PairingCase{"BidBelowMinusOneIsIgnored", false, false, {P(1, -2.0), S(0, 300)}, {}},
        PairingCase{"AskAboveMinusOneIsKept", false, false, {P(2, -0.5), S(3, 1)}, {"{-0.5,0,2}{-0.5,1,3}"}},
        PairingCase{"LastMinusOneIsHeldLikeAnyOther", false, false, {P(4, -1.0), S(5, 10)},
                    {"{-1,0,4}{-1,10,5}"}},
        PairingCase{"Volume", false, false, {S(8, 12345)}, {"{0,12345,8}"}},
        PairingCase{"HighLowCloseAtOnce", false, false, {P(6, 2.5), P(7, 1.25), P(9, 2.0)},
                    {"{2.5,0,6}", "{1.25,0,7}", "{2,0,9}"}},
        PairingCase{"HighZeroGivesNoRecord", false, false, {P(6, 0.0)}, {}},
        PairingCase{"ZeroSizeAddsNoSizeField", false, false, {P(1, 1.5), S(0, 0)}, {"{1.5,0,1}"}},
        PairingCase{"ZeroBidGivesNoRecordEvenWithSize", false, false, {P(1, 0.0), S(0, 100)}, {}},
        PairingCase{"NegativeSizeIsDroppedAndThePriceStillWaits", false, false, {P(1, 1.5), S(0, -1), S(0, 5)},
                    {"{1.5,0,1}{1.5,5,0}"}},
        PairingCase{"SidesPairIndependently", false, false, {P(1, 1.5), P(2, 1.6), S(0, 100), S(3, 200)},
                    {"{1.5,0,1}{1.5,100,0}", "{1.6,0,2}{1.6,200,3}"}},
        PairingCase{"OtherKindsAreIgnored", false, false, {P(14, 1.0), S(21, 5)}, {}},
        PairingCase{"DontWaitSendsAskAtOnce", true, false, {P(2, 2.25), S(3, 100)}, {"{2.25,0,2}"}},
        PairingCase{"DontWaitSizeHasNothingToPairWith", true, false, {P(1, 1.5), S(0, 1)},
                    {"{1.5,0,1}"}}),
    [](const ::testing::TestParamInfo<PairingCase>& info) { return std::string(info.param.name); });

TEST(TickPairingMapsTest, HeldAndPreviousFollowThePairs)
{
    SubscribedDesk subscribed;
    subscribed.Run({P(1, 1.5), S(0, 200)});
    const CTickPairing& pairing = subscribed.desk.GetPairing();
    EXPECT_FALSE(pairing.GetHeld(1, 1).has_value());
    ASSERT_TRUE(pairing.GetPrevious(1, 1).has_value());
    EXPECT_EQ(pairing.GetPrevious(1, 1)->price, 1.5);
    EXPECT_EQ(pairing.GetPrevious(1, 1)->size, 200);

    subscribed.Run({S(0, 300)});  // a single size leaves the previous pair as it was
    EXPECT_EQ(pairing.GetPrevious(1, 1)->size, 200);

    subscribed.Run({P(1, 1.6)});
    ASSERT_TRUE(pairing.GetHeld(1, 1).has_value());
    EXPECT_EQ(pairing.GetHeld(1, 1)->price, 1.6);
    subscribed.Run({P(2, -1.0)});
    EXPECT_FALSE(pairing.GetHeld(1, 2).has_value());
}

TEST(TickPairingMapsTest, DontWaitLeavesThePreviousMapAlone)
{
    SubscribedDesk subscribed(true);
    subscribed.Run({P(2, 2.25)});
    EXPECT_FALSE(subscribed.desk.GetPairing().GetPrevious(1, 2).has_value());
    EXPECT_FALSE(subscribed.desk.GetPairing().GetHeld(1, 2).has_value());
}

TEST(TickPairingRecordTest, RecordsCarryTheSubscriptionsContract)
{
    CFakeMarketDataPort port;
    CMarketDataDesk desk{port};
    desk.SetConnected(true);
    CRuvFeedMessage message = MakeRealTimeMessage("ES", CRuvRealTimeRequest::advise);
    CRuvRealTimeRequest& r = message.m_request;
    r.m_secType = "FUT";
    r.m_expiry = "202412";
    r.m_exchange = "GLOBEX";
    r.m_currency = "USD";
    r.m_strike = 12.5;
    r.m_right = "C";
    r.m_localSymbol = "ESZ4";
    desk.ProcessRealTimeRequest(message);
    desk.TickSize(1, 8, 10);
    ASSERT_EQ(port.written.size(), 1u);
    const CVendorData& record = port.written[0].record;
    EXPECT_EQ(port.written[0].code, IMarketDataPort::newRecords);
    EXPECT_EQ(record.m_symbol, "ES");
    EXPECT_EQ(record.m_secType, "FUT");
    EXPECT_EQ(record.m_expiry, "202412");
    EXPECT_EQ(record.m_exchange, "GLOBEX");
    EXPECT_EQ(record.m_currency, "USD");
    EXPECT_EQ(record.m_strike, 12.5);
    EXPECT_EQ(record.m_right, "C");
    EXPECT_EQ(record.m_localSymbol, "ESZ4");
    EXPECT_EQ(record.m_firstWord, 0u);
    EXPECT_EQ(record.m_secondWord, 0u);
    ASSERT_EQ(record.m_fields.size(), 1u);
    EXPECT_EQ(record.m_fields[0].m_reserved, 0);
    EXPECT_EQ(record.m_fields[0].GetText(), "");
    EXPECT_TRUE(record.m_fields[0].m_firstTime.IsValid());
}

TEST(TickPairingRecordTest, TicksOfAnUnknownIdCancelItAndWriteNothing)
{
    SubscribedDesk subscribed;
    subscribed.Run({P(6, 1.0)}, 99);
    subscribed.Run({P(1, 1.5), S(0, 10)}, 98);  // held first, cancelled when it would go out
    EXPECT_EQ(subscribed.port.cancelled, (std::vector<int>{99, 98}));
    EXPECT_TRUE(subscribed.port.written.empty());
}

TEST(TickPairingRecordTest, EveryTickYieldsAndDetailedTracesNameTheSymbol)
{
    SubscribedDesk subscribed;
    subscribed.desk.SetTraceDetails(true);
    subscribed.Run({P(1, 1.5), S(0, 200), P(2, -1.0)});
    EXPECT_EQ(subscribed.port.yields, 3);
    const std::vector<std::string> expected = {
        "tickPrice: Bid received: 1.500000 ID: 1(MSFT)",
        "tickPrice: Storing bid to wait for volume.",
        "tickSize: Bid size received: 200 ID: 1(MSFT)",
        "tickSize: Current bid found. Processing data",
        "tickPrice: Ask received: -1.000000 ID: 1(MSFT)",
        "tickPrice: Negative Ask received: -1.000000",
    };
    EXPECT_EQ(subscribed.port.traces, expected);
}

TEST(TickPairingRecordTest, NoTracesWithoutDetails)
{
    SubscribedDesk subscribed;
    subscribed.Run({P(1, 1.5), S(0, 200), S(0, 1), P(1, 2.0), P(1, 3.0)});
    EXPECT_TRUE(subscribed.port.traces.empty());
}

#include "framework/tws/TwsClientSession.h"
#include "framework/tws/tests/TwsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Calls = std::vector<std::string>;

// A wrapper whose tickPrice can act on the session, as the feed thread does from callbacks.
class CActingWrapper : public CRecordingWrapper {
public:
    std::function<void()> onTickPrice;
    void tickPrice(TickerId id, TickType field, double price, int canAutoExecute) override
    {
        CRecordingWrapper::tickPrice(id, field, price, canAutoExecute);
        if (onTickPrice) {
            onTickPrice();
        }
    }
};

class TwsClientSessionTest : public ::testing::Test {
protected:
    CActingWrapper wrapper;
    CTwsClientSession session{wrapper};

    void Connect(int version)
    {
        session.BeginHandshake();
        std::string reason;
        ASSERT_TRUE(session.Accept({version, "20240105 10:15:48 EST"}, 1, reason));
        session.ConsumeOutgoing(session.GetOutgoing().size());
    }

    void Feed(const std::vector<std::uint8_t>& body)
    {
        const auto framed = Framed(body);
        EXPECT_EQ(session.Receive(framed.data(), framed.size()), CTwsClientSession::ReceiveResult::ok);
    }

    static Contract Stock()
    {
        Contract c;
        c.symbol = "AAPL";
        c.secType = "STK";
        c.exchange = "SMART";
        c.currency = "USD";
        return c;
    }
};

}  // namespace

TEST_F(TwsClientSessionTest, HandshakeAdvertises100To176AndStartsTheApi)
{
    EXPECT_TRUE(session.CheckCanConnect());
    EXPECT_EQ(session.BeginHandshake(), Bytes("API\0" "\x00\x00\x00\x09" "v100..176"));
    EXPECT_FALSE(session.IsConnected());
    std::string reason;
    ASSERT_TRUE(session.Accept({151, "20240105 10:15:48 EST"}, 12, reason));
    EXPECT_TRUE(session.IsConnected());
    EXPECT_EQ(session.GetServerVersion(), 151);
    EXPECT_EQ(session.GetConnectionTime(), "20240105 10:15:48 EST");
    EXPECT_EQ(session.GetOutgoing(), Bytes("\x00\x00\x00\x09" "71\0" "2\0" "12\0" "\0"));
    EXPECT_TRUE(wrapper.calls.empty());
}

TEST_F(TwsClientSessionTest, VersionOutsideOurRangeFailsTheConnectWith502)
{
    for (int version : {99, 177, -1, 0}) {
        wrapper.calls.clear();
        session.BeginHandshake();
        std::string reason;
        EXPECT_FALSE(session.Accept({version, ""}, 1, reason));
        EXPECT_TRUE(wrapper.calls.empty());
        session.FailConnect(reason);
        EXPECT_FALSE(session.IsConnected());
        ASSERT_EQ(wrapper.calls.size(), 1u);
        EXPECT_EQ(wrapper.calls[0], "error -1 502 Couldn't connect to TWS: TWS answered version " +
                                        std::to_string(version) + ", we speak 100 to 176");
    }
}

TEST_F(TwsClientSessionTest, ConnectWhileConnectedReports501)
{
    Connect(176);
    EXPECT_FALSE(session.CheckCanConnect());
    EXPECT_EQ(wrapper.calls, Calls({"error -1 501 Already connected."}));
    EXPECT_TRUE(session.IsConnected());
}

TEST_F(TwsClientSessionTest, CallsWhileDisconnectedReport504WithTheirId)
{
    session.ReqMktData(3, Stock(), "", false);
    session.CancelMktData(4);
    session.ReqContractDetails(5, Stock());
    session.ReqHistoricalData(6, Stock(), "", "1 D", "1 min", "TRADES", 1, 2);
    session.CancelHistoricalData(7);
    EXPECT_EQ(wrapper.calls, Calls({"error 3 504 Not connected", "error 4 504 Not connected",
                                    "error 5 504 Not connected", "error 6 504 Not connected",
                                    "error 7 504 Not connected"}));
    EXPECT_TRUE(session.GetOutgoing().empty());
}

TEST_F(TwsClientSessionTest, RequestsBeforeTheNextValidIdAreHeldInOrder)
{
    Connect(176);
    session.ReqMktData(1, Stock(), "", false);
    session.CancelMktData(1);
    EXPECT_TRUE(session.GetOutgoing().empty());

    Feed(Bytes("15\0" "1\0" "DU1\0"));
    EXPECT_TRUE(session.GetOutgoing().empty());
    Feed(Bytes("9\0" "1\0" "1\0"));
    auto expected = CTwsRequestEncoder(176).ReqMktData(1, Stock(), "", false).GetFramed();
    const auto cancel = CTwsRequestEncoder(176).CancelMktData(1).GetFramed();
    expected.insert(expected.end(), cancel.begin(), cancel.end());
    EXPECT_EQ(session.GetOutgoing(), expected);
    EXPECT_EQ(wrapper.calls, Calls({"managedAccounts DU1", "nextValidId 1"}));

    // Once ready, requests go straight out.
    session.ConsumeOutgoing(session.GetOutgoing().size());
    session.CancelHistoricalData(9);
    EXPECT_EQ(session.GetOutgoing(), CTwsRequestEncoder(176).CancelHistoricalData(9).GetFramed());
}

TEST_F(TwsClientSessionTest, HeldRequestsGoWithTheConnection)
{
    Connect(176);
    session.ReqMktData(1, Stock(), "", false);
    session.Close();
    Connect(176);
    Feed(Bytes("9\0" "1\0" "1\0"));
    EXPECT_TRUE(session.GetOutgoing().empty());
}

TEST_F(TwsClientSessionTest, RequestWithTextTwsDoesNotTakeIsRefusedWith579)
{
    Connect(176);
    Feed(Bytes("9\0" "1\0" "1\0"));
    Contract c = Stock();
    c.symbol = "AA\tPL";
    session.ReqMktData(4, c, "", false);
    EXPECT_TRUE(session.GetOutgoing().empty());
    EXPECT_EQ(wrapper.calls.back().rfind("error 4 579 ", 0), 0u);
}

TEST_F(TwsClientSessionTest, UnknownAndMalformedMessagesAreSkippedByTheirLength)
{
    Connect(176);
    std::vector<std::uint8_t> stream = Framed(Bytes("81\0" "7\0" "0.01\0" "9c0001\0" "3\0"));
    for (const auto& body : {Bytes("1\0" "6\0" "x\0" "1\0" "1.5\0" "200\0" "0\0"), Bytes("2\0" "6\0" "7\0"),
                             Bytes("2\0" "6\0" "7\0" "8\0" "12345\0")}) {
        const auto framed = Framed(body);
        stream.insert(stream.end(), framed.begin(), framed.end());
    }
    // Byte by byte, so every frame boundary falls everywhere.
    for (std::uint8_t byte : stream) {
        ASSERT_EQ(session.Receive(&byte, 1), CTwsClientSession::ReceiveResult::ok);
    }
    EXPECT_EQ(wrapper.calls, Calls({"tickSize 7 8 12345"}));
}

TEST_F(TwsClientSessionTest, OversizedFrameBreaksTheConnectionWith507)
{
    Connect(176);
    std::vector<std::uint8_t> stream = Framed(Bytes("2\0" "6\0" "7\0" "8\0" "1\0"));
    const std::vector<std::uint8_t> bad = {0x01, 0x00, 0x00, 0x00, '9', 0};
    stream.insert(stream.end(), bad.begin(), bad.end());
    EXPECT_EQ(session.Receive(stream.data(), stream.size()), CTwsClientSession::ReceiveResult::broken);
    session.Broken();
    ASSERT_EQ(wrapper.calls.size(), 3u);
    EXPECT_EQ(wrapper.calls[0], "tickSize 7 8 1");
    EXPECT_EQ(wrapper.calls[1].rfind("error -1 507 Bad message length 16777216", 0), 0u) << wrapper.calls[1];
    EXPECT_EQ(wrapper.calls[2], "connectionClosed");
    EXPECT_FALSE(session.IsConnected());
}

TEST_F(TwsClientSessionTest, LossIsReportedOnceAndOnlyForAnOpenConnection)
{
    Connect(151);
    session.ConnectionLost();
    session.ConnectionLost();
    session.SocketError("recv failed", 10054);
    EXPECT_EQ(wrapper.calls, Calls({"connectionClosed"}));

    wrapper.calls.clear();
    Connect(151);
    session.SocketError("recv failed", 10054);
    EXPECT_EQ(wrapper.calls, Calls({"winError recv failed 10054", "connectionClosed"}));

    wrapper.calls.clear();
    Connect(151);
    session.Close();
    session.ConnectionLost();
    EXPECT_TRUE(wrapper.calls.empty());
}

TEST_F(TwsClientSessionTest, CallbackThatDisconnectsStopsTheRestOfTheChunk)
{
    Connect(176);
    wrapper.onTickPrice = [this] { session.Close(); };
    std::vector<std::uint8_t> stream = Framed(Bytes("1\0" "6\0" "7\0" "1\0" "1.5\0" "200\0" "0\0"));
    const auto more = Framed(Bytes("2\0" "6\0" "7\0" "8\0" "1\0"));
    stream.insert(stream.end(), more.begin(), more.end());
    EXPECT_EQ(session.Receive(stream.data(), stream.size()), CTwsClientSession::ReceiveResult::ok);
    EXPECT_EQ(wrapper.calls, Calls({"tickPrice 7 1 1.5 0"}));
}

TEST_F(TwsClientSessionTest, CallbackThatConnectsAgainStartsClean)
{
    Connect(151);
    wrapper.onTickPrice = [this] {
        wrapper.onTickPrice = nullptr;
        session.Close();
        session.BeginHandshake();
        std::string reason;
        session.Accept({176, ""}, 2, reason);
    };
    std::vector<std::uint8_t> stream = Framed(Bytes("1\0" "6\0" "7\0" "1\0" "1.5\0" "200\0" "0\0"));
    const auto more = Framed(Bytes("2\0" "6\0" "7\0" "8\0" "1\0"));
    stream.insert(stream.end(), more.begin(), more.end());
    session.Receive(stream.data(), stream.size());
    EXPECT_EQ(wrapper.calls, Calls({"tickPrice 7 1 1.5 0"}));
    EXPECT_EQ(session.GetServerVersion(), 176);
    // The new connection reads with the new version: a decimal size.
    Feed(Bytes("2\0" "6\0" "7\0" "8\0" "5.0\0"));
    EXPECT_EQ(wrapper.calls.back(), "tickSize 7 8 5");
}

TEST_F(TwsClientSessionTest, BytesThatArriveWhileACallbackRunsKeepTheirOrder)
{
    Connect(176);
    // As a callback that pumps window messages would: the next bytes come in from inside it.
    const auto next = Framed(Bytes("2\0" "6\0" "7\0" "8\0" "9\0"));
    wrapper.onTickPrice = [&] {
        wrapper.onTickPrice = nullptr;
        EXPECT_EQ(session.Receive(next.data(), next.size()), CTwsClientSession::ReceiveResult::ok);
    };
    Feed(Bytes("1\0" "6\0" "7\0" "1\0" "1.5\0" "200\0" "0\0"));
    EXPECT_EQ(wrapper.calls, Calls({"tickPrice 7 1 1.5 0", "tickSize 7 0 200", "tickSize 7 8 9"}));
}

#include "server/COMMON FILES/INTERFACE/RUV/realtime/QuoteBroadcaster.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientLog.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Record = CTradeDataRecordDword;
using Bytes = std::vector<std::uint8_t>;

class CollectingSink : public IQuoteBroadcastSink {
public:
    void SendToAllClients(std::uint8_t* message, std::size_t length) override { sent.emplace_back(message, message + length); }
    std::vector<Bytes> sent;
};

std::uint32_t Word(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Offsets in the quote block, which follows the symbol and its NUL.
std::size_t Block(const Record& record)
{
    return 41 + record.m_symbol.size();
}

bool IsQuoteMessage(const Bytes& message, const Record& record)
{
    return message[Block(record) + 100] == 0x47;
}

Record Base()
{
    Record record;
    record.m_symbol = "ES";
    record.m_time = COleDateTime(2024, 3, 5, 14, 30, 15);
    record.m_tradeBase = 100;
    record.m_askBidBase = 100;
    return record;
}

struct KindCase {
    const char* name;
    std::uint32_t mask;
    std::int32_t ask;
    std::int32_t bid;
    std::int32_t trade;
    std::vector<bool> quoteFirst;  // per message sent: is it the quote message
};

TEST(QuoteBroadcasterTest, AQuoteMessageForAnAskOrBidThenATradeMessageForATradePrice)
{
    const KindCase cases[] = {
        {"zero prices", Record::askBit | Record::bidBit | Record::tradePriceBit, 0, 0, 0, {}},
        {"prices without their bits", 0, 5, 6, 7, {}},
        {"ask only", Record::askBit, 5, 0, 0, {true}},
        {"bid only", Record::bidBit, 0, 6, 0, {true}},
        {"trade only", Record::tradePriceBit | Record::askBit, 0, 6, 7, {false}},
        {"both", Record::askBit | Record::bidBit | Record::tradePriceBit, 5, 6, 7, {true, false}},
    };
    for (const KindCase& c : cases) {
        Record record = Base();
        record.m_fieldMask = c.mask;
        record.m_ask = c.ask;
        record.m_bid = c.bid;
        record.m_tradePrice = c.trade;
        CQuoteBroadcaster broadcaster;
        CollectingSink sink;
        EXPECT_EQ(static_cast<int>(c.quoteFirst.size()), broadcaster.BroadcastQuote(record, sink, nullptr)) << c.name;
        ASSERT_EQ(c.quoteFirst.size(), sink.sent.size()) << c.name;
        for (std::size_t i = 0; i < sink.sent.size(); ++i) {
            EXPECT_EQ(c.quoteFirst[i], IsQuoteMessage(sink.sent[i], record)) << c.name << " message " << i;
            EXPECT_EQ(169u + 2, sink.sent[i].size());
        }
    }
}

TEST(QuoteBroadcasterTest, FineBasesAreBroughtDownToTheClientsBaseKeepingTheSign)
{
    Record record = Base();
    record.m_fieldMask = Record::tradePriceBit | Record::changeBit;
    record.m_tradeBase = 1000000;
    record.m_tradePrice = 12345678;
    record.m_change = -2000000;
    CQuoteBroadcaster broadcaster;
    CollectingSink sink;
    ASSERT_EQ(1, broadcaster.BroadcastQuote(record, sink, nullptr));
    const Bytes& message = sink.sent[0];
    EXPECT_EQ(1234567u, Word(message, Block(record) + 8));
    EXPECT_EQ(static_cast<std::uint32_t>(-200000), Word(message, Block(record) + 40));
    EXPECT_EQ(112, message[Block(record) + 84]);  // the code of 100,000
    EXPECT_EQ(100000u, record.m_tradeBase);
}

TEST(QuoteBroadcasterTest, CoarseBasesAreSentAsTheyAre)
{
    Record record = Base();
    record.m_fieldMask = Record::tradePriceBit;
    record.m_tradeBase = 100000;
    record.m_tradePrice = 12345678;
    CQuoteBroadcaster broadcaster;
    CollectingSink sink;
    ASSERT_EQ(1, broadcaster.BroadcastQuote(record, sink, nullptr));
    EXPECT_EQ(12345678u, Word(sink.sent[0], Block(record) + 8));
}

TEST(QuoteBroadcasterTest, TheLogKeepsTheRecordOncePerMessageSent)
{
    CRealTimeClientLog log("unused");
    CQuoteBroadcaster broadcaster;
    CollectingSink sink;
    Record both = Base();
    both.m_fieldMask = Record::askBit | Record::tradePriceBit;
    both.m_ask = 5;
    both.m_tradePrice = 7;
    Record none = Base();
    broadcaster.BroadcastQuote(both, sink, &log);
    broadcaster.BroadcastQuote(none, sink, &log);
    EXPECT_EQ(2u, log.GetCount());
}

}  // namespace

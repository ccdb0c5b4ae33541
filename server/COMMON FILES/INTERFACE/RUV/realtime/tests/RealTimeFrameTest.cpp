#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeRescale.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeStatusFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/tests/RealTimeTestSupport.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace rt_test;

TEST(RealTimeStatusFrame, CannedBytes)
{
    const Bytes expected = {
        0xcd, 0xab, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0xfc, 0xb5, 0x38, 0x37, 0x55, 0x55, 0x00, 0x00, 0x4a, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x07, 0x00, 0x3e, 0x00, 0x0f, 0x00, 0x01, 0x00, 0x4d, 0x45, 0x53, 0x53, 0x41, 0x47, 0x45, 0x5f,
        0x53, 0x54, 0x41, 0x54, 0x55, 0x53, 0x00, 0x0f, 0x00, 0x01, 0x00, 0x09, 0x00, 0x53, 0x74, 0x61,
        0x74, 0x75, 0x73, 0x2e, 0x20, 0x00, 0x00, 0x00, 0x00, 0xf8, 0x00, 0x00, 0x02, 0x00, 0x43, 0x41,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    const CRealTimeStatusFrame::Bytes frame = CRealTimeStatusFrame::Build();
    EXPECT_EQ(Bytes(frame.begin(), frame.end()), expected);
}

TEST(RealTimeFrame, TimeIsRoundedAndStampedLeastSignificantByteFirst)
{
    EXPECT_EQ(CRealTimeFrame::RoundSeconds(10.4), 10u);
    EXPECT_EQ(CRealTimeFrame::RoundSeconds(10.5), 11u);
    EXPECT_EQ(CRealTimeFrame::RoundSeconds(-10.5), static_cast<std::uint32_t>(-11));

    CRealTimeStatusFrame::Bytes frame = CRealTimeStatusFrame::Build();
    CRealTimeFrame::StampTime(frame.data(), frame.size(), 0x01020304);
    EXPECT_EQ(Bytes(frame.begin() + 16, frame.begin() + 20), (Bytes{0x04, 0x03, 0x02, 0x01}));

    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = CRealTimeFrame::CurrentTime();
    EXPECT_LE(before, now);
    EXPECT_LE(now, before + 2);

    Bytes shortFrame(15, 0xAA);
    CRealTimeFrame::StampClientWord(shortFrame.data(), shortFrame.size(), 0);
    CRealTimeFrame::StampTime(shortFrame.data(), shortFrame.size(), 0);
    EXPECT_EQ(shortFrame, Bytes(15, 0xAA));
}

TEST(RealTimeFrame, ClientFrameLayout)
{
    const Bytes frame = CRealTimeFrame::BuildClientFrame(2, "IBM", 0x11223344);
    EXPECT_EQ(frame, (Bytes{0xCD, 0xAB, 0, 0, 2, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11,
                            'I', 'B', 'M', 0}));
}

TEST(RealTimeRescale, FinerBasesComeDownToOneHundredThousand)
{
    CTradeDataRecordDword record;
    record.m_tradeBase = 1000000;
    record.m_tradePrice = 12345678;
    record.m_open = 12000000;
    record.m_high = 12999999;
    record.m_low = 11000009;
    record.m_previousClose = 12345699;
    record.m_change = -12345678;
    record.m_sparePrice = 555;
    record.m_askBidBase = 10000000;
    record.m_ask = -123456789;
    record.m_bid = 123456789;
    RescaleToClientBases(record);
    EXPECT_EQ(record.m_tradeBase, 100000u);
    EXPECT_EQ(record.m_tradePrice, 1234567);
    EXPECT_EQ(record.m_open, 1200000);
    EXPECT_EQ(record.m_high, 1299999);
    EXPECT_EQ(record.m_low, 1100000);
    EXPECT_EQ(record.m_previousClose, 1234569);
    EXPECT_EQ(record.m_change, -1234567);
    EXPECT_EQ(record.m_sparePrice, 555);
    EXPECT_EQ(record.m_askBidBase, 100000u);
    EXPECT_EQ(record.m_ask, -1234567);
    EXPECT_EQ(record.m_bid, 1234567);
}

TEST(RealTimeRescale, CoarserBasesAreLeftAlone)
{
    CTradeDataRecordDword record;
    record.m_tradeBase = 100000;
    record.m_tradePrice = 12345678;
    record.m_askBidBase = 0;
    record.m_ask = 7;
    RescaleToClientBases(record);
    EXPECT_EQ(record.m_tradeBase, 100000u);
    EXPECT_EQ(record.m_tradePrice, 12345678);
    EXPECT_EQ(record.m_askBidBase, 0u);
    EXPECT_EQ(record.m_ask, 7);
}

}  // namespace

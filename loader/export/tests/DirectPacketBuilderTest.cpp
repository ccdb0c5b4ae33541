#include "loader/export/DirectPacketBuilder.h"

#include "loader/records/LoaderLog.h"
#include "loader/records/LoaderTime.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/testing/LoaderFakes.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::uint32_t BarTime(int year, int month, int day, int hour, int minute, int second = 0)
{
    return static_cast<std::uint32_t>(CLoaderTime::ToBarTime(COleDateTime(year, month, day, hour, minute, second)));
}

std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, &bytes[offset], 4);
    return value;
}

float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    float value = 0;
    std::memcpy(&value, &bytes[offset], 4);
    return value;
}

bool ZeroFrom(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

class DirectPacketBuilderTest : public ::testing::Test {
protected:
    DirectPacketBuilderTest()
        : m_clock(COleDateTime(2024, 1, 15, 12, 0, 0)), m_zones(m_source), m_log(m_sink, m_clock, "%c", false),
          m_builder(m_zones, m_log)
    {
        m_order.m_timeZone = "Eastern Standard Time";
        m_order.m_rangeType = 0;
    }

    CFakeLoaderClock m_clock;
    CFakeLoaderSink m_sink;
    CFakeZoneSource m_source;
    CTimeZoneList m_zones;
    CLoaderLog m_log;
    CDirectPacketBuilder m_builder;
    SIBLoad m_order{COleDateTime(2024, 1, 15, 0, 0, 0)};
};

TEST_F(DirectPacketBuilderTest, DataKindFollowsForcedTradesThenTheOrdersKind)
{
    const struct {
        std::uint32_t forceTrades;
        const char* kind;
        std::uint8_t expected;
    } cases[] = {{0, "ASK", 0}, {0, "BID", 3}, {0, "TRADES", 5}, {0, "MIDPOINT", 5}, {0, "bid", 5},
                 {1, "BID", 5},  {1, "ASK", 5}};
    for (const auto& c : cases) {
        m_order.m_forceTrades = c.forceTrades;
        m_order.m_dataKind = c.kind;
        EXPECT_EQ(CDirectPacketBuilder::DataKind(m_order), c.expected) << c.kind << " forced " << c.forceTrades;
    }
}

TEST_F(DirectPacketBuilderTest, BarsAreSentWithTheirEndTheOffsetTheZoneAndNoonForDays)
{
    const struct {
        std::uint32_t type;
        std::uint32_t convertZone;
        std::int32_t offset;  // 0: no offset asked for
        const char* zone;
        std::uint32_t bar;
        std::uint32_t sent;
    } cases[] = {
        {SIBLoad::kOneMinute, 0, 0, "Eastern Standard Time", BarTime(2024, 1, 9, 9, 30), BarTime(2024, 1, 9, 9, 31)},
        {SIBLoad::kFiveMinutes, 0, 0, "Eastern Standard Time", BarTime(2024, 1, 9, 9, 30), BarTime(2024, 1, 9, 9, 35)},
        {SIBLoad::kTicks, 0, 0, "Eastern Standard Time", BarTime(2024, 1, 9, 9, 30, 7), BarTime(2024, 1, 9, 9, 30, 7)},
        {SIBLoad::kDaily, 0, 0, "Eastern Standard Time", BarTime(2024, 1, 9, 5, 0), BarTime(2024, 1, 9, 12, 0)},
        // Converted with New York's bias: five hours in January, four in July.
        {SIBLoad::kOneMinute, 1, 0, "Eastern Standard Time", BarTime(2024, 1, 9, 14, 30), BarTime(2024, 1, 9, 19, 31)},
        {SIBLoad::kOneMinute, 1, 0, "Eastern Standard Time", BarTime(2024, 7, 9, 13, 30), BarTime(2024, 7, 9, 17, 31)},
        {SIBLoad::kDaily, 1, 0, "Eastern Standard Time", BarTime(2024, 1, 9, 21, 0), BarTime(2024, 1, 10, 12, 0)},
        {SIBLoad::kOneMinute, 1, 0, "Nowhere Standard Time", BarTime(2024, 1, 9, 14, 30), BarTime(2024, 1, 9, 14, 31)},
        {SIBLoad::kOneMinute, 0, 3600, "Eastern Standard Time", BarTime(2024, 1, 9, 9, 30), BarTime(2024, 1, 9, 10, 31)},
        {SIBLoad::kTicks, 0, -30, "Eastern Standard Time", BarTime(2024, 1, 9, 9, 30), BarTime(2024, 1, 9, 9, 29, 30)},
    };
    for (const auto& c : cases) {
        m_order.m_dataTypes = c.type;
        m_order.m_convertZone = c.convertZone;
        m_order.m_addTimeOffset = c.offset != 0;
        m_order.m_timeOffset = c.offset;
        m_order.m_timeZone = c.zone;
        std::int32_t sent = 0;
        ASSERT_TRUE(m_builder.SentTime(m_order, c.bar, sent)) << c.bar;
        EXPECT_EQ(static_cast<std::uint32_t>(sent), c.sent)
            << "type " << c.type << " bar " << CLoaderTime::FromBarTime(c.bar).Format("%Y-%m-%d %H:%M:%S") << " sent "
            << CLoaderTime::FromBarTime(sent).Format("%Y-%m-%d %H:%M:%S");
    }
}

TEST_F(DirectPacketBuilderTest, MinuteBarPacketHasItsHeaderAndRecordsAtTheirOffsets)
{
    m_order.m_dataTypes = SIBLoad::kOneMinute;
    m_order.m_dataKind = "BID";
    const std::deque<SIBBar> bars = {{BarTime(2024, 1, 9, 9, 30), 100.25, 101.5, 99.75, 100.5, 1200},
                                     {BarTime(2024, 1, 9, 9, 31), 100.5, 100.75, 100.0, 100.125, 800}};
    const std::vector<std::uint8_t> packet = m_builder.BuildDataPacket(m_order, 7, bars);
    ASSERT_EQ(packet.size(), 16u + 2 * 56);
    EXPECT_EQ(Int32At(packet, 0), 7);
    EXPECT_EQ(packet[4], 3);
    EXPECT_EQ(packet[5], 2);
    EXPECT_TRUE(ZeroFrom(packet, 6, 12)) << "the header's reserved bytes carry nothing";
    EXPECT_EQ(Int32At(packet, 12), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::size_t r = 16 + i * 56;
        EXPECT_EQ(static_cast<std::uint32_t>(Int32At(packet, r)), bars[i].time + 60);
        EXPECT_EQ(Int32At(packet, r + 4), 0);
        EXPECT_EQ(FloatAt(packet, r + 8), static_cast<float>(bars[i].open));
        EXPECT_EQ(FloatAt(packet, r + 12), static_cast<float>(bars[i].high));
        EXPECT_EQ(FloatAt(packet, r + 16), static_cast<float>(bars[i].low));
        EXPECT_EQ(FloatAt(packet, r + 20), static_cast<float>(bars[i].close));
        EXPECT_TRUE(ZeroFrom(packet, r + 24, r + 32));
        EXPECT_EQ(Int32At(packet, r + 32), bars[i].volume);
        EXPECT_EQ(Int32At(packet, r + 36), bars[i].volume);
        EXPECT_TRUE(ZeroFrom(packet, r + 40, r + 56));
    }
}

TEST_F(DirectPacketBuilderTest, TicksAndDailyBarsHaveTheirOwnRecordSizes)
{
    const SIBBar bar{BarTime(2024, 1, 9, 15, 0, 5), 50.5, 51.0, 50.0, 50.75, 300};
    m_order.m_dataTypes = SIBLoad::kTicks;
    std::vector<std::uint8_t> packet = m_builder.BuildDataPacket(m_order, 1, {bar});
    ASSERT_EQ(packet.size(), 16u + 16);
    EXPECT_EQ(packet[5], 1);
    EXPECT_EQ(static_cast<std::uint32_t>(Int32At(packet, 16)), bar.time);
    EXPECT_EQ(Int32At(packet, 20), 0);
    EXPECT_EQ(FloatAt(packet, 24), 50.5f) << "a tick's price is its bar's open";
    EXPECT_EQ(Int32At(packet, 28), 300);

    m_order.m_dataTypes = SIBLoad::kDaily;
    packet = m_builder.BuildDataPacket(m_order, 1, {bar});
    ASSERT_EQ(packet.size(), 16u + 60);
    EXPECT_EQ(packet[5], 4);
    EXPECT_EQ(static_cast<std::uint32_t>(Int32At(packet, 16)), BarTime(2024, 1, 9, 12, 0));
    EXPECT_EQ(FloatAt(packet, 36), 50.75f) << "close";
    EXPECT_TRUE(ZeroFrom(packet, 16 + 40, 16 + 60));

    m_order.m_dataTypes = SIBLoad::kOneMinute | SIBLoad::kDaily;
    EXPECT_TRUE(m_builder.BuildDataPacket(m_order, 1, {bar}).empty()) << "no record type for two types at once";
}

TEST_F(DirectPacketBuilderTest, ADateRangeKeepsOnlyItsBarsAndMayLeaveNone)
{
    m_order.m_dataTypes = SIBLoad::kOneMinute;
    m_order.m_rangeType = 1;
    m_order.m_firstDate = COleDateTime(2024, 1, 9, 10, 0, 0);
    m_order.m_lastDate = COleDateTime(2024, 1, 9, 11, 0, 0);
    std::deque<SIBBar> bars;
    for (int minute : {0, 59}) {
        bars.push_back({BarTime(2024, 1, 9, 9, minute), 1, 1, 1, 1, 1});
        bars.push_back({BarTime(2024, 1, 9, 10, minute), 2, 2, 2, 2, 2});
    }
    bars.push_back({BarTime(2024, 1, 9, 11, 0), 3, 3, 3, 3, 3});
    bars.push_back({BarTime(2024, 1, 9, 11, 1), 4, 4, 4, 4, 4});
    std::vector<std::uint8_t> packet = m_builder.BuildDataPacket(m_order, 2, bars);
    ASSERT_EQ(Int32At(packet, 12), 3) << "10:00, 10:59 and the last date itself";
    ASSERT_EQ(packet.size(), 16u + 3 * 56);
    EXPECT_EQ(static_cast<std::uint32_t>(Int32At(packet, 16)), BarTime(2024, 1, 9, 10, 1));
    EXPECT_EQ(static_cast<std::uint32_t>(Int32At(packet, 16 + 2 * 56)), BarTime(2024, 1, 9, 11, 1));

    m_order.m_rangeType = 0;
    EXPECT_EQ(Int32At(m_builder.BuildDataPacket(m_order, 2, bars), 12), 6) << "days back sends every bar";

    m_order.m_rangeType = 1;
    m_order.m_firstDate = COleDateTime(2025, 1, 1, 0, 0, 0);
    m_order.m_lastDate = COleDateTime(2025, 1, 2, 0, 0, 0);
    packet = m_builder.BuildDataPacket(m_order, 2, bars);
    EXPECT_EQ(packet.size(), 16u);
    EXPECT_EQ(Int32At(packet, 12), 0);
}

TEST_F(DirectPacketBuilderTest, LongRequestsPumpMessagesWhileBuilt)
{
    m_order.m_dataTypes = SIBLoad::kTicks;
    std::deque<SIBBar> bars(250, SIBBar{BarTime(2024, 1, 9, 9, 30), 1, 1, 1, 1, 1});
    m_builder.BuildDataPacket(m_order, 1, bars);
    EXPECT_EQ(m_sink.m_pumps, 2);
}

}  // namespace

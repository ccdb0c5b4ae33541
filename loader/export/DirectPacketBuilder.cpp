#include "loader/export/DirectPacketBuilder.h"

#include "loader/records/LoaderLog.h"
#include "loader/records/LoaderStatusSink.h"
#include "loader/records/LoaderTime.h"
#include "loader/records/SIBLoad.h"
#include "plugin/packet/DataPacket.h"
#include "plugin/packet/LittleEndian.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kPumpEvery = 100;

void WriteFloat(std::uint8_t* p, double value)
{
    const float single = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    LittleEndian::WriteUInt(p, bits, 4);
}

}  // namespace

CDirectPacketBuilder::CDirectPacketBuilder(const CTimeZoneList& zones, CLoaderLog& log) : m_zones(zones), m_log(log)
{
}

std::uint8_t CDirectPacketBuilder::DataKind(const SIBLoad& order)
{
    if (order.m_forceTrades != 0) {
        return 5;
    }
    if (order.m_dataKind == "ASK") {
        return 0;
    }
    return order.m_dataKind == "BID" ? 3 : 5;
}

std::uint8_t CDirectPacketBuilder::RecordType(std::uint32_t typeBit)
{
    switch (typeBit) {
    case SIBLoad::kTicks:
        return 1;
    case SIBLoad::kOneMinute:
        return 2;
    case SIBLoad::kFiveMinutes:
        return 3;
    case SIBLoad::kDaily:
        return 4;
    default:
        return 0;
    }
}

bool CDirectPacketBuilder::SentTime(const SIBLoad& order, std::uint32_t barTime, std::int32_t& sent) const
{
    std::int64_t seconds = barTime;
    if (order.m_dataTypes == SIBLoad::kOneMinute) {
        seconds += 60;
    } else if (order.m_dataTypes == SIBLoad::kFiveMinutes) {
        seconds += 300;
    }
    if (order.m_addTimeOffset != 0) {
        seconds += order.m_timeOffset;
    }
    COleDateTime date = CLoaderTime::FromBarTime(seconds);
    TimeZoneInfo zone;
    TimeZoneInfo gmt;
    if (order.m_convertZone != 0 && m_zones.GetTimeZone(order.m_timeZone, zone) &&
        m_zones.GetTimeZone("GMT Standard Time", gmt)) {
        // "Convert to UTC from time zone": the zone's bias at that date is added.
        CTimeZoneList::ApplyTimeZoneBias(date, zone);
    }
    if (!date.IsValid()) {
        return false;
    }
    if (order.m_dataTypes == SIBLoad::kDaily) {
        date = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 12, 0, 0);
    }
    const std::int64_t result = CLoaderTime::ToBarTime(date);
    if (!date.IsValid() || result < 0 || result > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    sent = static_cast<std::int32_t>(result);
    return true;
}

void CDirectPacketBuilder::WriteRecord(std::uint8_t recordType, std::int32_t time, const SIBBar& bar,
                                       std::uint8_t* record)
{
    LittleEndian::WriteInt32(record, time);
    if (recordType == 1) {
        WriteFloat(record + 8, bar.open);
        LittleEndian::WriteInt32(record + 12, bar.volume);
        return;
    }
    WriteFloat(record + 8, bar.open);
    WriteFloat(record + 12, bar.high);
    WriteFloat(record + 16, bar.low);
    WriteFloat(record + 20, bar.close);
    LittleEndian::WriteInt32(record + 32, bar.volume);
    LittleEndian::WriteInt32(record + 36, bar.volume);
}

std::vector<std::uint8_t> CDirectPacketBuilder::BuildDataPacket(const SIBLoad& order, std::int32_t symbolId,
                                                                const std::deque<SIBBar>& bars) const
{
    const std::uint8_t recordType = RecordType(order.m_dataTypes);
    if (recordType == 0) {
        return {};
    }
    const std::size_t recordSize = DataPacket::RecordSize(recordType);
    // Compared in whole seconds, as the text export does, so both keep the same bars.
    const std::int64_t first = CLoaderTime::ToBarTime(order.m_firstDate);
    const std::int64_t last = CLoaderTime::ToBarTime(order.m_lastDate);
    std::vector<std::uint8_t> packet(DataPacket::HeaderSize + bars.size() * recordSize, 0);
    std::int32_t count = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (i != 0 && i % kPumpEvery == 0) {
            m_log.Sink().PumpMessages();
        }
        const SIBBar& bar = bars[i];
        std::int32_t time = 0;
        if ((order.m_rangeType == 1 && (bar.time < first || bar.time > last)) || !SentTime(order, bar.time, time)) {
            continue;
        }
        WriteRecord(recordType, time, bar, &packet[DataPacket::HeaderSize + static_cast<std::size_t>(count) * recordSize]);
        ++count;
    }
    packet.resize(DataPacket::HeaderSize + static_cast<std::size_t>(count) * recordSize);
    DataPacket::WriteHeader({symbolId, DataKind(order), recordType, count}, packet.data());
    return packet;
}

std::int32_t CDirectPacketBuilder::RecordCount(const std::vector<std::uint8_t>& packet)
{
    return packet.size() < DataPacket::HeaderSize ? 0 : LittleEndian::ReadInt32(&packet[12]);
}

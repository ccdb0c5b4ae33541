#pragma once

#include "loader/records/SIBBar.h"

#include <cstdint>
#include <deque>
#include <vector>

class CLoaderLog;
class CTimeZoneList;
class SIBLoad;

// The packet that carries one request's bars into the trading platform: a 16-byte header (the
// symbol id, the data kind, the record type and the count) and one record per bar, with the
// times the platform expects.
class CDirectPacketBuilder {
public:
    CDirectPacketBuilder(const CTimeZoneList& zones, CLoaderLog& log);

    // 5 with forced trades; otherwise by the order's data kind: "ASK" 0, "BID" 3, else 5.
    static std::uint8_t DataKind(const SIBLoad& order);
    // Ticks 1, one-minute bars 2, five-minute bars 3, daily bars 4; 0 for anything else.
    static std::uint8_t RecordType(std::uint32_t typeBit);

    // The time a bar is sent with: bars are stamped with their end, the order's offset is
    // added, the order's zone applied when asked for, and daily bars moved to noon of their
    // day. False when no time of the packet's range comes out.
    bool SentTime(const SIBLoad& order, std::uint32_t barTime, std::int32_t& sent) const;

    // The whole packet of the bars, skipping those outside the order's date range (range type
    // 1) and those whose time cannot be sent; messages are pumped every 100 bars. Empty when
    // the order's data type has no record type.
    std::vector<std::uint8_t> BuildDataPacket(const SIBLoad& order, std::int32_t symbolId,
                                              const std::deque<SIBBar>& bars) const;

    // The number of records a packet built here holds.
    static std::int32_t RecordCount(const std::vector<std::uint8_t>& packet);

private:
    static void WriteRecord(std::uint8_t recordType, std::int32_t time, const SIBBar& bar, std::uint8_t* record);

    const CTimeZoneList& m_zones;
    CLoaderLog& m_log;
};

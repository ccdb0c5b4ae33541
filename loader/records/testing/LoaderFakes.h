#pragma once

// Stand-ins for the loader's window side in tests: a clock that moves only when told, a sink
// that keeps every line, and a time-zone source with a few fixed zones.

#include "loader/records/LoaderClock.h"
#include "loader/records/LoaderStatusSink.h"
#include "server/feed/timezones/TimeZoneSource.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CFakeLoaderClock : public ILoaderClock {
public:
    // Local time is UTC plus `localOffsetMinutes`.
    explicit CFakeLoaderClock(const COleDateTime& utc, int localOffsetMinutes = 60)
        : m_utc(utc), m_localOffsetMinutes(localOffsetMinutes)
    {
    }

    COleDateTime LocalNow() override { return m_utc + COleDateTimeSpan(m_localOffsetMinutes / 1440.0); }
    COleDateTime UtcNow() override { return m_utc; }
    int Milliseconds() override { return m_milliseconds; }
    std::uint64_t TickMs() override { return m_tick; }

    void Advance(std::uint64_t ms)
    {
        m_tick += ms;
        m_utc += COleDateTimeSpan(static_cast<double>(ms) / 86400000.0);
    }

    COleDateTime m_utc;
    int m_localOffsetMinutes;
    int m_milliseconds = 123;
    std::uint64_t m_tick = 1000000;
};

class CFakeLoaderSink : public ILoaderStatusSink {
public:
    void AddStatusLine(const std::string& line) override { m_lines.push_back(line); }
    void Trace(const char* className, const char* functionName, const std::string& text) override
    {
        m_traces.push_back(text);
    }
    void SetTrayTip(const std::string& text) override { m_trayTip = text; }
    bool PumpMessages() override
    {
        ++m_pumps;
        if (m_onPump) {
            m_onPump();
        }
        return true;
    }

    bool HasLineContaining(const std::string& part) const
    {
        for (const std::string& line : m_lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> m_lines;
    std::vector<std::string> m_traces;
    std::string m_trayTip;
    int m_pumps = 0;
    std::function<void()> m_onPump;
};

// "Eastern Standard Time" (UTC-5, daylight from the second Sunday of March to the first Sunday
// of November), "GMT Standard Time" (UTC, daylight from the last Sunday of March to the last
// Sunday of October) and "UTC".
class CFakeZoneSource : public CTimeZoneSource {
public:
    bool ListZoneKeys(std::vector<std::string>& keyNames) override
    {
        for (const auto& zone : Zones()) {
            keyNames.push_back(zone.first);
        }
        return true;
    }

    bool ReadZone(const std::string& keyName, ZoneValues& values) override
    {
        const auto found = Zones().find(keyName);
        if (found == Zones().end()) {
            return false;
        }
        values.hasTzi = true;
        values.tzi = found->second;
        values.hasDisplay = true;
        values.display = keyName;
        values.hasStd = true;
        values.standardName = keyName;
        return true;
    }

private:
    static void Put16(std::vector<std::uint8_t>& tzi, std::size_t offset, int value)
    {
        tzi[offset] = static_cast<std::uint8_t>(value);
        tzi[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    static void Put32(std::vector<std::uint8_t>& tzi, std::size_t offset, int value)
    {
        for (int i = 0; i < 4; ++i) {
            tzi[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        }
    }
    // bias, daylight bias, then the rules as (month, week) on Sundays.
    static std::vector<std::uint8_t> Tzi(int bias, int daylightBias, int stdMonth, int stdWeek, int dstMonth, int dstWeek)
    {
        std::vector<std::uint8_t> tzi(44, 0);
        Put32(tzi, 0, bias);
        Put32(tzi, 8, daylightBias);
        Put16(tzi, 14, stdMonth);
        Put16(tzi, 18, stdWeek);
        Put16(tzi, 30, dstMonth);
        Put16(tzi, 34, dstWeek);
        return tzi;
    }
    static const std::map<std::string, std::vector<std::uint8_t>>& Zones()
    {
        static const std::map<std::string, std::vector<std::uint8_t>> zones = {
            {"Eastern Standard Time", Tzi(300, -60, 11, 1, 3, 2)},
            {"GMT Standard Time", Tzi(0, -60, 10, 5, 3, 5)},
            {"UTC", Tzi(0, 0, 0, 0, 0, 0)},
        };
        return zones;
    }
};

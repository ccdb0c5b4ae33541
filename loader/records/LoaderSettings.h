#pragma once

#include <cstdint>
#include <string>

class COptionValues;

// The values the loader works with: its options (read once at start) and the settings its
// window reads beside them. FromOptions gives every value a working range, so a bad registry
// value can neither stall the loader nor flood the broker.
class CLoaderSettings {
public:
    // Pacing floor: the broker counts a faster stream of history requests as a violation.
    static constexpr std::uint32_t kMinCheckFrameMs = 5000;
    static constexpr std::uint32_t kMaxFrameDays = 365;
    // The broker takes at most 86,400 seconds per request of seconds.
    static constexpr std::uint32_t kMaxTickFrame = 86;
    static constexpr std::uint32_t kDefaultTickBarType = 4;

    static constexpr double kMinPacingScale = 0.0001;

    // Nothing but the options: no setting from outside them may pace the loader faster than
    // the broker allows.
    static CLoaderSettings FromOptions(const COptionValues& options);
    // The pacing scale a text gives: a plain number from kMinPacingScale to 1, anything else
    // (nullptr included) 1.
    static double PacingScaleFrom(const char* text);
    // Frames of 0 get their working values (5 days of bars, 1 tick frame, 5 days of daily
    // bars), every value is brought into its range, and the export folder ends in a backslash.
    void Normalize();

    std::string m_host = "127.0.0.1";
    std::uint32_t m_port = 7496;
    std::int32_t m_clientId = 10;
    bool m_ruvSysTrace = false;
    std::uint32_t m_sysLogLevel = 0;
    std::uint32_t m_fnkTickBarType = kDefaultTickBarType;
    std::uint32_t m_fnkTickVol = 2;
    std::uint32_t m_fnkBarFrame = 5;
    std::uint32_t m_fnkTickFrame = 1;
    std::uint32_t m_fnkDayFrame = 30;
    std::uint32_t m_fnkDataRetryCount = 3;
    std::uint32_t m_fnkTimerCkeckFrame = 10000;
    std::uint32_t m_fnkCorrectRequestZone = 1;
    std::uint32_t m_fnkCorrectDayBarTime = 0;
    // Shortens the loader's pacing (its interval floor, its ten-minute window, the hold of an
    // identical request and the timers that drive them) by that factor, for tests and
    // benchmarks against a simulator whose pacing is shortened alike. Only the test build's
    // loader sets it; the shipped one keeps 1, the broker's.
    double m_pacingScale = 1.0;

    std::int32_t m_deadRequestCheckTime = 10;  // seconds
    bool m_exportAfterAllDataDownloaded = false;
    std::string m_exportTextPath;
    std::string m_dateOnlyFormat = "%d.%m.%Y";
    std::string m_timeOnlyFormat = "%H:%M:%S";
    std::string m_dateTimeFormat = "%d.%m.%Y %H:%M:%S";
    // Local time minus UTC in minutes, measured once at start.
    std::int32_t m_localZoneOffset = 0;
};

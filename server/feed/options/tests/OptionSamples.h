#pragma once

// Every option with its stored name and table default, written out here on their own so the
// tests do not trust the production table, plus helpers to fill and compare option sets.

#include "server/feed/options/OptionValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace option_samples {

struct NumberOption {
    const char* name;
    std::uint32_t COptionValues::*member;
    std::uint32_t tableDefault;
};

struct TextOption {
    const char* name;
    std::string COptionValues::*member;
    const char* tableDefault;
};

using V = COptionValues;

inline const std::vector<NumberOption> kNumbers = {
    {"showBell", &V::m_showBell, 1},
    {"synchronize", &V::m_synchronize, 1},
    {"fnkTickBarType", &V::m_fnkTickBarType, 4},
    {"fnkTickVol", &V::m_fnkTickVol, 2},
    {"fnkBarFrame", &V::m_fnkBarFrame, 5},
    {"fnkTickFrame", &V::m_fnkTickFrame, 1},
    {"fnkDayFrame", &V::m_fnkDayFrame, 30},
    {"fnkDataRetryCount", &V::m_fnkDataRetryCount, 3},
    {"fnkTimerCkeckFrame", &V::m_fnkTimerCkeckFrame, 10000},
    {"fnkCorrectRequestZone", &V::m_fnkCorrectRequestZone, 1},
    {"fnkCorrectDayBarTime", &V::m_fnkCorrectDayBarTime, 0},
    {"rejectSingleSize", &V::m_rejectSingleSize, 0},
    {"socketConnection", &V::m_socketConnection, 1},
    {"clientId", &V::m_clientId, 10},
    {"autoLogMess", &V::m_autoLogMess, 1},
    {"extraSettings", &V::m_extraSettings, 0},
    {"sortDirection", &V::m_sortDirection, 0},
    {"qfdDebug", &V::m_qfdDebug, 0},
    {"zivedDebug", &V::m_zivedDebug, 0},
    {"contDaysBack", &V::m_contDaysBack, 0},
    {"calculateTradeAs", &V::m_calculateTradeAs, 1},
    {"port", &V::m_port, 7496},
    {"login", &V::m_login, 0},
    {"useImportFilter", &V::m_useImportFilter, 0},
    {"reconnectAction", &V::m_reconnectAction, 0},
    {"buildEmail", &V::m_buildEmail, 1},
    {"ruvSysTrace", &V::m_ruvSysTrace, 0},
    {"sysLogLevel", &V::m_sysLogLevel, 0},
    {"autoLoad", &V::m_autoLoad, 0},
    {"autoConnect", &V::m_autoConnect, 0},
    {"showWizard", &V::m_showWizard, 1},
};

inline const std::vector<TextOption> kTexts = {
    {"lastSymbol", &V::m_lastSymbol, "MSFT"},
    {"defaultTimeZone", &V::m_defaultTimeZone, "Eastern Standard Time"},
    {"defaultTimeZone1", &V::m_defaultTimeZone1, "Eastern Standard Time"},
    {"host", &V::m_host, "127.0.0.1"},
    {"user", &V::m_user, "User"},
    {"pass", &V::m_pass, ""},
    {"defaultCfg", &V::m_defaultCfg, ""},
};

inline void ExpectTableDefaults(const COptionValues& values)
{
    for (const NumberOption& option : kNumbers) {
        EXPECT_EQ(values.*option.member, option.tableDefault) << option.name;
    }
    for (const TextOption& option : kTexts) {
        EXPECT_EQ(values.*option.member, option.tableDefault) << option.name;
    }
}

// A value for every option that differs from its default and from every other option's;
// "zivedDebug" equals "qfdDebug", since it always reads as that.
inline void FillDistinct(COptionValues& values)
{
    std::uint32_t next = 100;
    for (const NumberOption& option : kNumbers) {
        values.*option.member = next++;
    }
    values.m_zivedDebug = values.m_qfdDebug;
    for (const TextOption& option : kTexts) {
        values.*option.member = std::string("value of ") + option.name;
    }
    values.m_pass = "p@ss w0rd";
}

inline void ExpectSameOptions(const COptionValues& actual, const COptionValues& expected)
{
    for (const NumberOption& option : kNumbers) {
        EXPECT_EQ(actual.*option.member, expected.*option.member) << option.name;
    }
    for (const TextOption& option : kTexts) {
        EXPECT_EQ(actual.*option.member, expected.*option.member) << option.name;
    }
}

}  // namespace option_samples

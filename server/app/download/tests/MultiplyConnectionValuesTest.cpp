#include "server/app/download/MultiplyConnectionValues.h"

#include "server/app/symbolsheet/SymbolSheetRes.h"
#include "server/symbols/config/SymbolConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(MultiplyConnectionValues, WhenNoDataSwitchesEveryOtherControl)
{
    for (const int enabled : {0, 1}) {
        SCOPED_TRACE(enabled);
        CMultiplyConnectionValues values;
        values.enabled = enabled;
        const auto states = values.Enabling();
        EXPECT_EQ(states.size(), 13u);  // minutes, two times, three actions, seven weekdays
        for (const auto& [id, on] : states) {
            EXPECT_EQ(on, enabled != 0) << id;
        }
    }
}

TEST(MultiplyConnectionValues, TheRuleGoesInAndComesBackWhole)
{
    CSymbolConfig config;
    const CMultiplyConnectionValues defaults = CMultiplyConnectionValues::FromConfig(config);
    EXPECT_EQ(defaults.enabled, 0);
    EXPECT_EQ(defaults.minutes, 60u);
    EXPECT_EQ(defaults.action, 0);
    EXPECT_EQ(defaults.weekdays, (std::array<int, 7>{0, 1, 1, 1, 1, 1, 0}));

    const struct {
        int action;
        std::uint32_t stored;
    } actions[] = {{-1, SReconnectInfo::rerequestSymbol}, {1, SReconnectInfo::reconnectAll}, {2, SReconnectInfo::notify}};
    for (const auto& a : actions) {
        SCOPED_TRACE(a.action);
        CMultiplyConnectionValues v;
        v.enabled = 1;
        v.minutes = 15;
        v.fromTime = COleDateTime(1899, 12, 30, 7, 0, 0);
        v.toTime = COleDateTime(1899, 12, 30, 22, 30, 0);
        v.weekdays = {1, 0, 1, 0, 1, 0, 1};
        v.action = a.action;
        CSymbolConfig target;
        v.ToConfig(target);
        EXPECT_EQ(target.reconnect.enabled, 1u);
        EXPECT_EQ(target.reconnect.minutes, 15u);
        EXPECT_EQ(target.reconnect.action, a.stored);
        EXPECT_EQ(target.reconnect.toTime, v.toTime);
        const CMultiplyConnectionValues back = CMultiplyConnectionValues::FromConfig(target);
        EXPECT_EQ(back.weekdays, v.weekdays);
        EXPECT_EQ(back.fromTime, v.fromTime);
    }
}

}  // namespace

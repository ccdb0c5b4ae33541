#include "server/app/download/MultiplyDataValues.h"

#include "server/app/symbolsheet/SymbolSheetRes.h"
#include "server/symbols/config/SymbolConfig.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<int> EnabledIds(const CMultiplyDataValues& values)
{
    std::set<int> ids;
    for (const auto& [id, enabled] : values.Enabling()) {
        if (enabled) {
            ids.insert(id);
        }
    }
    return ids;
}

TEST(MultiplyDataValues, EachSwitchEnablesExactlyItsControls)
{
    const std::set<int> weekdays = {1051, 1052, 1053, 1054, 1055, 1056, 1057};
    std::set<int> schedule = weekdays;
    schedule.insert({IDC_SCHEDULE_FROM, IDC_SCHEDULE_TO});
    const struct {
        const char* name;
        int CMultiplyDataValues::*flag;
        int box;
        std::set<int> enabled;
    } cases[] = {
        {"trade price", &CMultiplyDataValues::calcTradePrice, IDC_CALC_PRICE, {IDC_PRICE_ASK, IDC_PRICE_BID, IDC_PRICE_MID}},
        {"trade volume", &CMultiplyDataValues::calcTradeVolume, IDC_CALC_VOLUME,
         {IDC_VOLUME_ASK, IDC_VOLUME_BID, IDC_VOLUME_MID, IDC_VOLUME_SESSION}},
        {"multiply", &CMultiplyDataValues::multiplyPrice, IDC_MULTIPLY_PRICE, {IDC_MULTIPLY_VALUE}},
        {"divide", &CMultiplyDataValues::dividePrice, IDC_DIVIDE_PRICE, {IDC_DIVIDE_VALUE}},
        {"divide by", &CMultiplyDataValues::divideByPrice, IDC_DIVIDE_BY_PRICE, {IDC_DIVIDE_BY_VALUE}},
        {"filter", &CMultiplyDataValues::useDataFilter, IDC_USE_FILTER, {IDC_FILTER_LIST}},
        {"schedule", &CMultiplyDataValues::scheduleEnabled, IDC_SCHEDULE_ENABLED, schedule},
        {"an omit switch enables nothing", &CMultiplyDataValues::omitZeroSizeAsk, IDC_OMIT_ZERO_ASK, {}},
    };
    EXPECT_TRUE(EnabledIds(CMultiplyDataValues()).empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMultiplyDataValues values;
        values.*c.flag = 1;
        EXPECT_EQ(EnabledIds(values), c.enabled);
        // Its check box re-runs the rules when clicked.
        EXPECT_EQ(CMultiplyDataValues::IsSwitch(c.box), !c.enabled.empty());
    }
}

TEST(MultiplyDataValues, OpensWithTheCalculationAndOmitSwitchesClearedWhateverTheConfigurationHolds)
{
    CSymbolConfig config;
    config.calcTradePrice = 1;
    config.tradePriceSource = 2;
    config.calcTradeVolume = 1;
    config.tradeVolumeSource = 3;
    config.omitZeroVolumeTrade = config.omitZeroSizeAsk = config.omitZeroSizeBid = 1;
    config.multiplyPrice = 1;
    config.multiplyValue = 2.5;
    config.useDataFilter = 1;
    config.schedule.scheduleEnabled = 1;
    config.schedule.saturday = 1;
    const CMultiplyDataValues v = CMultiplyDataValues::FromConfig(config);
    EXPECT_EQ(v.calcTradePrice, 0);
    EXPECT_EQ(v.tradePriceSource, 0);
    EXPECT_EQ(v.calcTradeVolume, 0);
    EXPECT_EQ(v.tradeVolumeSource, 0);
    EXPECT_EQ(v.omitZeroVolumeTrade + v.omitZeroSizeAsk + v.omitZeroSizeBid, 0);
    EXPECT_EQ(v.multiplyPrice, 1);
    EXPECT_EQ(v.multiplyValue, 2.5);
    EXPECT_EQ(v.useDataFilter, 1);
    EXPECT_EQ(v.scheduleEnabled, 1);
    EXPECT_EQ(v.weekdays, (std::array<int, 7>{0, 1, 1, 1, 1, 1, 1}));
}

TEST(MultiplyDataValues, OkStoresEveryValueAndTheLibraryPathOnlyWhenOneWasChosen)
{
    CMultiplyDataValues v;
    v.calcTradePrice = 1;
    v.tradePriceSource = 2;
    v.calcTradeVolume = 1;
    v.tradeVolumeSource = -1;  // no button checked
    v.omitZeroSizeBid = 1;
    v.useDataFilter = 1;
    v.scheduleEnabled = 1;
    v.fromTime = COleDateTime(1899, 12, 30, 8, 15, 0);
    v.weekdays = {1, 0, 0, 0, 0, 0, 1};
    v.divideByPrice = 1;
    v.divideByValue = 4.0;
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {{"", "old.dll"}, {"C:\\filters\\new.dll", "C:\\filters\\new.dll"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        CSymbolConfig config;
        config.dataFilter.path = "old.dll";
        config.dataFilter.name = "Old filter";
        v.ToConfig(config, c.chosen);
        EXPECT_EQ(config.dataFilter.path, c.path);
        EXPECT_EQ(config.dataFilter.name, "Old filter");
        EXPECT_EQ(config.calcTradePrice, 1u);
        EXPECT_EQ(config.tradePriceSource, 2u);
        EXPECT_EQ(config.calcTradeVolume, 1u);
        EXPECT_EQ(config.tradeVolumeSource, 0u);
        EXPECT_EQ(config.omitZeroSizeBid, 1u);
        EXPECT_EQ(config.omitZeroSizeAsk, 0u);
        EXPECT_EQ(config.useDataFilter, 1u);
        EXPECT_EQ(config.schedule.scheduleEnabled, 1u);
        EXPECT_EQ(config.schedule.fromTime, v.fromTime);
        EXPECT_EQ(config.schedule.sunday + config.schedule.monday + config.schedule.saturday, 2u);
        EXPECT_EQ(config.divideByPrice, 1u);
        EXPECT_EQ(config.divideByValue, 4.0);
    }
}

}  // namespace

// Group operations copy exactly their fields into the picked symbols.
#include "server/app/commands/GroupOperations.h"
#include "server/app/commands/tests/CommandFixture.h"

#include <gtest/gtest.h>

namespace {

struct CFakeChooser : ISymbolChooser {
    bool ok = true;
    std::vector<std::uint32_t> picked;
    bool Choose(CQuoriantRTDoc&, std::vector<std::uint32_t>& positions) override
    {
        positions = picked;
        return ok;
    }
};

struct CFakeSettings : IGroupSettingsDialog {
    bool ok = true;
    std::function<void(CSymbolConfig&)> fill = [](CSymbolConfig&) {};
    int calls = 0;
    bool Edit(CSymbolConfig& settings) override
    {
        ++calls;
        fill(settings);
        return ok;
    }
};

class GroupOperationsTest : public CommandFixture {
protected:
    CFakeChooser chooser;
    CFakeSettings settings;
    CGroupOperations Operations() { return CGroupOperations(*doc, chooser, settings); }
    CSymbolConfig Stored(const std::string& name)
    {
        CSymbolConfig symbol;
        EXPECT_TRUE(doc->GetSymbol(name, symbol));
        return symbol;
    }
};

TEST_F(GroupOperationsTest, RecalculationCopiesItsFieldsIntoThePickedSymbolsOnly)
{
    AddSymbols({"AAA", "BBB", "CCC"});
    CSymbolConfig* bbb = nullptr;
    ASSERT_TRUE(doc->GetSymbolAt(1, bbb));
    bbb->multiplyPrice = 1;
    bbb->multiplyValue = 3.0;
    bbb->reconnect.minutes = 7;
    chooser.picked = {1, 2, 99};  // a position past the end is ignored
    settings.fill = [](CSymbolConfig& s) {
        s.calcTradePrice = 1;
        s.tradePriceSource = 2;
        s.calcTradeVolume = 1;
        s.tradeVolumeSource = 3;
        s.omitZeroVolumeTrade = 1;
        s.omitZeroSizeAsk = 1;
        s.omitZeroSizeBid = 1;
        s.schedule.scheduleEnabled = 1;
        s.useDataFilter = 1;
        s.dataFilter.path = "C:\\f.dll";
        s.reconnect.minutes = 99;  // not a field of this operation
        s.multiplyValue = 9.0;     // nor this
    };
    Operations().Run(CGroupOperations::recalculation);
    for (const char* name : {"BBB", "CCC"}) {
        const CSymbolConfig s = Stored(name);
        EXPECT_EQ(s.calcTradePrice, 1u) << name;
        EXPECT_EQ(s.tradePriceSource, 2u);
        EXPECT_EQ(s.tradeVolumeSource, 3u);
        EXPECT_EQ(s.omitZeroSizeBid, 1u);
        EXPECT_EQ(s.schedule.scheduleEnabled, 1u);
        EXPECT_EQ(s.useDataFilter, 1u);
        EXPECT_EQ(s.dataFilter.path, "C:\\f.dll");
        EXPECT_EQ(s.vendorSymbol, std::string(name) + ".V");
    }
    EXPECT_EQ(Stored("BBB").multiplyValue, 3.0);
    EXPECT_EQ(Stored("BBB").reconnect.minutes, 7u);
    EXPECT_EQ(Stored("AAA").calcTradePrice, 0u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view.updates, 1);
}

TEST_F(GroupOperationsTest, TheFilterLibraryKeepsItsNameAndItsPathWhenNoneWasChosen)
{
    AddSymbols({"AAA", "BBB"});
    for (int row = 0; row < 2; ++row) {
        CSymbolConfig* symbol = nullptr;
        ASSERT_TRUE(doc->GetSymbolAt(row, symbol));
        symbol->dataFilter.name = "Filter";
        symbol->dataFilter.path = "C:\\old.dll";
    }
    chooser.picked = {0};
    settings.fill = [](CSymbolConfig& s) { s.dataFilter.path = "C:\\new.dll"; };
    Operations().Run(CGroupOperations::recalculation);
    chooser.picked = {1};
    settings.fill = [](CSymbolConfig& s) { s.useDataFilter = 1; };
    Operations().Run(CGroupOperations::recalculation);

    EXPECT_EQ(Stored("AAA").dataFilter.name, "Filter");
    EXPECT_EQ(Stored("AAA").dataFilter.path, "C:\\new.dll");
    EXPECT_EQ(Stored("BBB").dataFilter.name, "Filter");
    EXPECT_EQ(Stored("BBB").dataFilter.path, "C:\\old.dll");
    EXPECT_EQ(Stored("BBB").useDataFilter, 1u);
}

TEST_F(GroupOperationsTest, ReconnectionCopiesTheWholeRuleAndNothingElse)
{
    AddSymbols({"AAA"});
    chooser.picked = {0};
    settings.fill = [](CSymbolConfig& s) {
        s.reconnect.enabled = 1;
        s.reconnect.minutes = 15;
        s.reconnect.action = 2;
        s.calcTradePrice = 1;
    };
    Operations().Run(CGroupOperations::reconnection);
    const CSymbolConfig s = Stored("AAA");
    EXPECT_EQ(s.reconnect.enabled, 1u);
    EXPECT_EQ(s.reconnect.minutes, 15u);
    EXPECT_EQ(s.reconnect.action, 2u);
    EXPECT_EQ(s.calcTradePrice, 0u);
}

TEST_F(GroupOperationsTest, RefusedWhileCollectingAndCancelsChangeNothing)
{
    AddSymbols({"AAA"});
    chooser.picked = {0};
    settings.fill = [](CSymbolConfig& s) { s.reconnect.minutes = 15; };
    chooser.ok = false;
    Operations().Run(CGroupOperations::reconnection);
    EXPECT_EQ(settings.calls, 0);
    EXPECT_EQ(view.updates, 1);  // a cancelled chooser only updates the views
    chooser.ok = true;
    settings.ok = false;
    Operations().Run(CGroupOperations::reconnection);
    chooser.picked.clear();
    settings.ok = true;
    Operations().Run(CGroupOperations::reconnection);
    EXPECT_NE(Stored("AAA").reconnect.minutes, 15u);
    EXPECT_FALSE(doc->IsModified());

    Collect("AAA");
    Operations().Run(CGroupOperations::recalculation);
    EXPECT_EQ(boxes, std::vector<std::string>{"Please stop the data collection before changing configuration!"});
}

}  // namespace

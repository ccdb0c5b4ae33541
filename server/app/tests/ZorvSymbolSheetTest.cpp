// zorv.exe's symbol configuration sheet as a user meets it: a symbol added by looking its
// contract up at the broker (the TWS simulator) through plkp.dll, and the contract page's
// checks refusing to close the sheet until the contract is complete.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Controls.h"
#include "framework/testing/ListView.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/tests/SymbolSheetDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gui_driver;
using namespace symbolsheet_driver;

namespace {

std::vector<std::string> GridRows(HWND list)
{
    std::vector<std::string> rows;
    for (int row = 0; row < GetListViewItemCount(list); ++row) {
        rows.push_back(GetListViewItemText(list, row));
    }
    return rows;
}

bool SheetClosed(DWORD pid) { return FindTopWindow(pid, "#32770", kSheetCaption, 0) == nullptr; }

}  // namespace

TEST(ZorvSymbolSheet, AnEsFutureLookedUpAtTheBrokerIsAddedAsEsZ6)
{
    CSymbolSheetRun run;
    ASSERT_TRUE(run.Start());
    HWND sheet = run.OpenSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ContractPage(sheet);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(SetText(FindChild(page, kTwsSymbol), "ES"));
    ClickButton(FindChild(page, kLookup));

    // The broker lists two ES futures; the nearer one is offered first.
    HWND picker = FindTopWindow(run.Server().Pid(), "#32770", kPickerCaption, 15000);
    ASSERT_NE(picker, nullptr);
    HWND contracts = FindChild(picker, 1001);
    ASSERT_EQ(GetListViewItemCount(contracts), 2);
    EXPECT_EQ(GetListViewItemText(contracts, 0, 7), "ESZ6");
    EXPECT_EQ(GetListViewItemText(contracts, 1, 7), "ESH7");
    ClickButton(FindChild(picker, IDOK));

    ASSERT_TRUE(WaitUntil([&] { return GetText(FindChild(page, kTsSymbol)) == "ES Z6"; }))
        << GetText(FindChild(page, kTsSymbol));
    const struct {
        int id;
        const char* text;
    } filled[] = {{kTwsSymbol, "ES"}, {kType, "FUT"},       {kExpiry, "20261218"},   {kExchange, "GLOBEX"},
                  {kCurrency, "USD"}, {kMultiplier, "50"}, {kLocalSymbol, "ESZ6"}};
    for (const auto& f : filled) {
        EXPECT_EQ(GetText(FindChild(page, f.id)), f.text) << f.id;
    }
    EXPECT_EQ(GetText(FindChild(page, kCategory)), "Future");
    // A future has a month code but neither right nor strike.
    EXPECT_TRUE(::IsWindowEnabled(FindChild(page, kConstruct)));
    EXPECT_TRUE(::IsWindowEnabled(FindChild(page, kExpiry)));
    EXPECT_FALSE(::IsWindowEnabled(FindChild(page, kStrike)));
    EXPECT_FALSE(::IsWindowEnabled(FindChild(page, kRight)));

    // The lookup asked the broker for the symbol; the page reached it through the options.
    bool askedFutures = false;
    for (const SimRequest& request : run.Simulator().GetLog().GetAll()) {
        askedFutures |= request.name == "REQ_CONTRACT_DATA" && request.contract.symbol == "ES" &&
                        request.contract.secType == "FUT";
    }
    EXPECT_TRUE(askedFutures);

    ClickButton(FindChild(sheet, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return SheetClosed(run.Server().Pid()); }));
    EXPECT_TRUE(WaitUntil([&] { return GridRows(run.Server().ShownList()) == std::vector<std::string>{"ES Z6"}; }));
}

TEST(ZorvSymbolSheet, TheContractPageKeepsTheSheetOpenUntilTheContractIsComplete)
{
    CSymbolSheetRun run;
    ASSERT_TRUE(run.Start());
    CBoxWatcher boxes(run.Server().Pid());
    boxes.Answer("", IDOK);
    boxes.Start();
    HWND sheet = run.OpenSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ContractPage(sheet);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(SelectComboText(FindChild(page, kCategory), "Future"));

    const struct {
        int id;
        const char* text;
        const char* message;  // what pressing OK then says
    } steps[] = {
        {kExchange, "GLOBEX", "Please fill Symbol field under \"IB TWS information\" group!"},
        {kTwsSymbol, "ES", "Please fill Expiry field under \"IB TWS information\" group!"},
        {kExpiry, "20261332", "Expiration date is invalid! \r\nExpiration date should have format YYYYMM or YYYYMMDD"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        ASSERT_TRUE(TypeAndLeave(page, step.id, step.text));
        ClickButton(FindChild(sheet, IDOK));
        EXPECT_TRUE(boxes.WaitForBox(step.message));
        EXPECT_FALSE(SheetClosed(run.Server().Pid()));
    }

    // A four-digit expiry cannot name a month: the constructed symbol says so.
    ASSERT_TRUE(TypeAndLeave(page, kExpiry, "2026"));
    ClickButton(FindChild(page, kConstruct));
    EXPECT_TRUE(boxes.WaitForBox("Wrong Expiration format!"));
    EXPECT_TRUE(WaitUntil([&] { return GetText(FindChild(page, kTsSymbol)) == "ES ??"; }));

    ASSERT_TRUE(TypeAndLeave(page, kExpiry, "202612"));
    ClickButton(FindChild(page, kConstruct));
    EXPECT_TRUE(WaitUntil([&] { return GetText(FindChild(page, kTsSymbol)) == "ES Z6"; }));
    ClickButton(FindChild(sheet, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return SheetClosed(run.Server().Pid()); }));
    EXPECT_TRUE(WaitUntil([&] { return GridRows(run.Server().ShownList()) == std::vector<std::string>{"ES Z6"}; }));
    boxes.Stop();
}

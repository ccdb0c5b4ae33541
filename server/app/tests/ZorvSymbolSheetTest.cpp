// zorv.exe's symbol configuration sheet as a user meets it: a symbol added by looking its
// contract up at the broker (the TWS simulator) through plkp.dll, the lookup's refusals, the
// contract page's checks refusing to close the sheet until the contract is complete, and the
// data and connection pages' values kept with the symbol.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Controls.h"
#include "framework/testing/ListView.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/tests/SymbolSheetDriver.h"

#include <gtest/gtest.h>

#include <memory>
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

}  // namespace

// Each test starts with the server up, the simulator as its broker, the sheet opened by "Add
// symbol" and every message box answered OK (and recorded).
class ZorvSymbolSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.Start());
        boxes = std::make_unique<CBoxWatcher>(run.Server().Pid());
        boxes->Answer("", IDOK);
        boxes->Start();
        sheet = run.OpenSheet();
        ASSERT_NE(sheet, nullptr);
        page = ContractPage(sheet);
        ASSERT_NE(page, nullptr);
    }

    void TearDown() override
    {
        if (boxes) {
            boxes->Stop();
        }
    }

    bool SheetClosed() { return FindTopWindow(run.Server().Pid(), "#32770", kSheetCaption, 0) == nullptr; }

    CSymbolSheetRun run;
    std::unique_ptr<CBoxWatcher> boxes;
    HWND sheet = nullptr;
    HWND page = nullptr;  // the contract page
};

TEST_F(ZorvSymbolSheet, AnEsFutureLookedUpAtTheBrokerIsAddedAsEsZ6)
{
    ASSERT_TRUE(SetText(FindChild(page, kTwsSymbol), "ES"));
    ClickButton(FindChild(page, kLookup));

    // The broker lists two ES futures; the nearer one is offered first.
    HWND picker = FindTopWindow(run.Server().Pid(), "#32770", kPickerCaption, kProgramStartTimeoutMs);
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

    ClickButton(::GetDlgItem(sheet, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return SheetClosed(); }));
    EXPECT_TRUE(WaitUntil([&] { return GridRows(run.Server().ShownList()) == std::vector<std::string>{"ES Z6"}; }));
    // Nothing on the way needed a word to the user.
    EXPECT_TRUE(boxes->GetSeen().empty()) << boxes->GetSeen().front().text;
}

TEST_F(ZorvSymbolSheet, TheContractPageKeepsTheSheetOpenUntilTheContractIsComplete)
{

    // A lookup needs a symbol, and a broker that answers.
    ClickButton(FindChild(page, kLookup));
    EXPECT_TRUE(boxes->WaitForBoxClosed("Please type symbol to look for!"));
    const std::string address = "127.0.0.1:" + std::to_string(run.Simulator().GetPort());
    run.Simulator().Stop();
    ASSERT_TRUE(SetText(FindChild(page, kTwsSymbol), "ES"));
    ClickButton(FindChild(page, kLookup));
    // The failed lookup writes the page's values back once its box is answered: the symbol is
    // cleared only after that, as the user clears it after closing the box.
    ASSERT_TRUE(boxes->WaitForBoxClosed("Unable to connect to IB TWS at " + address));
    ASSERT_TRUE(SetText(FindChild(page, kTwsSymbol), ""));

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
        ClickButton(::GetDlgItem(sheet, IDOK));
        EXPECT_TRUE(boxes->WaitForBoxClosed(step.message));
        EXPECT_FALSE(SheetClosed());
    }

    // A four-digit expiry cannot name a month: the constructed symbol says so.
    ASSERT_TRUE(TypeAndLeave(page, kExpiry, "2026"));
    ClickButton(FindChild(page, kConstruct));
    EXPECT_TRUE(boxes->WaitForBox("Wrong Expiration format!"));
    EXPECT_TRUE(WaitUntil([&] { return GetText(FindChild(page, kTsSymbol)) == "ES ??"; }));

    ASSERT_TRUE(TypeAndLeave(page, kExpiry, "202612"));
    ClickButton(FindChild(page, kConstruct));
    EXPECT_TRUE(WaitUntil([&] { return GetText(FindChild(page, kTsSymbol)) == "ES Z6"; }));
    ClickButton(::GetDlgItem(sheet, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return SheetClosed(); }));
    EXPECT_TRUE(WaitUntil([&] { return GridRows(run.Server().ShownList()) == std::vector<std::string>{"ES Z6"}; }));
}

// The data and connection pages: each switch enables what it governs, the values reach the
// document when the sheet ends with OK, and editing the symbol shows them again; a factor that
// is not a number keeps the page open.
TEST_F(ZorvSymbolSheet, DataAndConnectionSettingsAreKeptWithTheSymbol)
{
    enum : int {
        kCalcPrice = 1036,
        kPriceBid = 1038,
        kMultiplyPrice = 1124,
        kMultiplyValue = 1127,
        kScheduleEnabled = 1048,
        kScheduleFrom = 1050,
        kScheduleSaturday = 1057,
        kReconnectEnabled = 1038,
        kReconnectMinutes = 1031,
        kActionNotify = 1051,
    };
    HWND contract = page;
    ASSERT_TRUE(SelectComboText(FindChild(contract, kCategory), "Stock"));
    ASSERT_TRUE(TypeAndLeave(contract, kExchange, "SMART"));
    ASSERT_TRUE(TypeAndLeave(contract, kTwsSymbol, "ibm"));
    EXPECT_EQ(GetText(FindChild(contract, kTsSymbol)), "IBM");

    HWND data = ShowPage(sheet, 1);
    ASSERT_NE(data, nullptr);
    const struct {
        int box;
        std::vector<int> governed;
    } switches[] = {{kCalcPrice, {kPriceBid}},
                    {kMultiplyPrice, {kMultiplyValue}},
                    {kScheduleEnabled, {kScheduleFrom, kScheduleSaturday}}};
    for (const auto& s : switches) {
        for (const int id : s.governed) {
            EXPECT_FALSE(::IsWindowEnabled(FindChild(data, id))) << id;
        }
        ASSERT_TRUE(SetCheck(FindChild(data, s.box), true));
        for (const int id : s.governed) {
            EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(FindChild(data, id)) != FALSE; })) << id;
        }
    }
    ASSERT_TRUE(SetCheck(FindChild(data, kPriceBid), true));
    ASSERT_TRUE(SetText(FindChild(data, kMultiplyValue), "two"));
    // The framework refuses the factor and keeps the data page.
    EXPECT_EQ(TryShowPage(sheet, 2), data);
    EXPECT_TRUE(boxes->WaitForBox(""));
    ASSERT_TRUE(SetText(FindChild(data, kMultiplyValue), "2.5"));
    HWND connection = ShowPage(sheet, 2);
    ASSERT_NE(connection, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(FindChild(connection, kReconnectMinutes)));
    ASSERT_TRUE(SetCheck(FindChild(connection, kReconnectEnabled), true));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(FindChild(connection, kReconnectMinutes)) != FALSE; }));
    ASSERT_TRUE(SetText(FindChild(connection, kReconnectMinutes), "15"));
    ASSERT_TRUE(SetCheck(FindChild(connection, kActionNotify), true));
    ClickButton(::GetDlgItem(sheet, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return SheetClosed(); })) << [&] {
        std::string seen;
        for (const auto& box : boxes->GetSeen()) {
            seen += box.text + "\n";
        }
        return seen;
    }();
    ASSERT_TRUE(WaitUntil([&] { return GridRows(run.Server().ShownList()) == std::vector<std::string>{"IBM"}; }));

    // Editing the symbol shows what was stored.
    ASSERT_TRUE(ClickListViewItem(run.Server().ShownList(), 0, true));
    sheet = FindTopWindow(run.Server().Pid(), "#32770", kSheetCaption);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(GetText(FindChild(ContractPage(sheet), kTsSymbol)), "IBM");
    EXPECT_EQ(GetText(FindChild(ContractPage(sheet), kCategory)), "Stock");
    data = ShowPage(sheet, 1);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(IsChecked(FindChild(data, kCalcPrice)));
    EXPECT_TRUE(IsChecked(FindChild(data, kPriceBid)));
    EXPECT_TRUE(IsChecked(FindChild(data, kScheduleEnabled)));
    EXPECT_EQ(GetText(FindChild(data, kMultiplyValue)), "2.5");
    connection = ShowPage(sheet, 2);
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(IsChecked(FindChild(connection, kReconnectEnabled)));
    EXPECT_TRUE(IsChecked(FindChild(connection, kActionNotify)));
    EXPECT_EQ(GetText(FindChild(connection, kReconnectMinutes)), "15");
    ClickButton(::GetDlgItem(sheet, IDCANCEL));
    EXPECT_TRUE(WaitUntil([&] { return SheetClosed(); }));
}

// The sample set as a new user opens it: each symbol's sheet shows the category of its
// contract, lets the user reach the Data page, and takes OK as it stands.
TEST(ZorvSampleSymbolSheets, EachSampleSymbolOpensAsItsTypeAndIsAcceptedAsItIs)
{
    CSymbolSheetRun run;
    ASSERT_TRUE(run.Start(zorv_driver::SamplePath()));
    CBoxWatcher boxes(run.Server().Pid());
    boxes.Answer("", IDOK);
    boxes.Start();
    HWND list = run.Server().ShownList();
    ASSERT_TRUE(WaitUntil([&] { return GetListViewItemCount(list) == 4; })) << GetListViewItemCount(list);
    const std::vector<std::string> names = GridRows(list);
    const auto sheetShown = [&] { return FindTopWindow(run.Server().Pid(), "#32770", kSheetCaption, 0); };

    for (int row = 0; row < static_cast<int>(names.size()); ++row) {
        const std::string& name = names[static_cast<std::size_t>(row)];
        SCOPED_TRACE(name);
        const bool future = name.rfind("ES ", 0) == 0;
        ASSERT_TRUE(ClickListViewItem(list, row, true));
        HWND sheet = FindTopWindow(run.Server().Pid(), "#32770", kSheetCaption);
        ASSERT_NE(sheet, nullptr);
        HWND page = ContractPage(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(GetText(FindChild(page, kTsSymbol)), name);
        EXPECT_EQ(GetText(FindChild(page, kCategory)), future ? "Future" : "Stock");
        EXPECT_EQ(GetText(FindChild(page, kType)), future ? "FUT" : "STK");
        EXPECT_EQ(::IsWindowEnabled(FindChild(page, kExpiry)) != FALSE, future);

        // The contract page lets the user go on to the Data page and back.
        EXPECT_NE(TryShowPage(sheet, 1), page);
        EXPECT_EQ(ShowPage(sheet, 0), page);
        ClickButton(::GetDlgItem(sheet, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return sheetShown() == nullptr; })) << [&] {
            std::string seen;
            for (const auto& box : boxes.GetSeen()) {
                seen += box.text + "\n";
            }
            return seen;
        }();
    }
    EXPECT_EQ(GridRows(list), names);
    EXPECT_TRUE(boxes.GetSeen().empty()) << boxes.GetSeen().front().text;
    boxes.Stop();
}

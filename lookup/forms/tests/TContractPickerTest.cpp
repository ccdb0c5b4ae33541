#include "lookup/forms/TContractPicker.h"

#include "lookup/forms/TSecTypeChoice.h"

#include <gtest/gtest.h>

namespace {

TIbContract Make(const std::string& secType, const std::string& exchange, double strike = 0,
                 const std::string& right = "", const std::string& expiry = "", const std::string& currency = "USD")
{
    TIbContract c;
    c.Symbol = "MSFT";
    c.SecType = secType;
    c.Exchange = exchange;
    c.Strike = strike;
    c.Right = right;
    c.Expiry = expiry;
    c.Currency = currency;
    c.LocalSymbol = "MSFT" + expiry + right;
    c.ValidExchanges = "SMART,ISLAND,ARCA";
    return c;
}

std::vector<std::string> Column(const TContractPicker& picker, int column)
{
    std::vector<std::string> cells;
    for (int row = 0; row < picker.RowCount(); ++row) {
        cells.push_back(picker.CellText(row, column));
    }
    return cells;
}

}  // namespace

TEST(TContractPicker, OtherTypesAreSkippedAndAddNoFilterCaption)
{
    TContractPicker picker(TPickerKind::Of(TPickerMember::Options));
    picker.NewSymbol("");
    const std::vector<TIbContract> list = {Make("STK", "NYSE"), Make("OPT", "CBOE", 100, "C"),
                                           Make("FUT", "GLOBEX"), Make("OPT", "ISE", 105, "P")};
    picker.TakeNew(list);
    EXPECT_EQ(picker.LastCount(), 4u);
    EXPECT_EQ(picker.RowCount(), 2);
    EXPECT_EQ(picker.Filters()[0].Captions, (std::vector<std::string>{"CBOE", "ISE"}));
    EXPECT_EQ(picker.Filters()[2].Captions, (std::vector<std::string>{"100", "105"}));
    EXPECT_EQ(picker.Filters()[3].Captions, (std::vector<std::string>{"C", "P"}));
}

TEST(TContractPicker, SelectedFilterItemsLetTheirRowsThroughAndNothingSelectedShowsAll)
{
    TContractPicker picker(TPickerKind::Of(TPickerMember::Stocks));
    picker.NewSymbol("STK");
    picker.TakeNew({Make("STK", "SMART"), Make("STK", "ISLAND"), Make("STK", "NYSE"), Make("STK", "smart")});
    // The stock picker's exchange captions are compared ignoring case.
    ASSERT_EQ(picker.Filters()[0].Captions, (std::vector<std::string>{"SMART", "ISLAND", "NYSE"}));
    picker.SetFilterSelected(0, 0, true);
    picker.SetFilterSelected(0, 1, true);
    picker.Refilter();
    EXPECT_EQ(Column(picker, 2), (std::vector<std::string>{"SMART (ISLAND,ARCA)", "ISLAND"}));
    picker.ClearFilters();
    EXPECT_EQ(picker.RowCount(), 4);
    // Its SMART test ignores case as well.
    EXPECT_EQ(picker.CellText(3, 2), "SMART (ISLAND,ARCA)");
}

TEST(TContractPicker, ClearingTheCurrencyFiltersShowsEveryRowAgain)
{
    TContractPicker picker(TPickerKind::Of(TPickerMember::Currency));
    picker.NewSymbol("");
    picker.TakeNew({Make("CASH", "IDEALPRO", 0, "", "", "USD"), Make("CASH", "IDEALPRO", 0, "", "", "JPY")});
    picker.SetFilterSelected(1, 1, true);
    picker.Refilter();
    EXPECT_EQ(picker.RowCount(), 1);
    picker.ClearFilters();
    EXPECT_EQ(picker.RowCount(), 2);
}

TEST(TContractPicker, FiltersCombineAcrossListsAndOnlyExactCaptionsMatch)
{
    TContractPicker picker(TPickerKind::Of(TPickerMember::Options));
    picker.NewSymbol("");
    picker.TakeNew({Make("OPT", "CBOE", 100, "C"), Make("OPT", "CBOE", 100, "P"), Make("OPT", "ISE", 100, "C"),
                    Make("OPT", "cboe", 110, "C")});
    picker.SetFilterSelected(0, 0, true);  // CBOE (not "cboe": its own caption in this picker)
    picker.SetFilterSelected(3, 0, true);  // C
    picker.Refilter();
    EXPECT_EQ(Column(picker, 3), std::vector<std::string>{"100"});
    EXPECT_EQ(picker.Filters()[0].Captions, (std::vector<std::string>{"CBOE", "ISE", "cboe"}));
    // In the other pickers SMART is recognised only as written.
    TContractPicker futures(TPickerKind::Of(TPickerMember::Futures));
    futures.NewSymbol("");
    futures.TakeNew({Make("FUT", "smart")});
    EXPECT_EQ(futures.CellText(0, 3), "smart");
}

TEST(TContractPicker, AChainFilledOverManyTicksKeepsItsOrderAndListsEachStrikeOnce)
{
    TContractPicker picker(TPickerKind::Of(TPickerMember::Options));
    picker.NewSymbol("");
    std::vector<TIbContract> list;
    for (int i = 0; i < 500; ++i) {
        list.push_back(Make("OPT", "CBOE", 100 + (i % 50) * 2.5, i % 2 ? "P" : "C", "2025" + std::to_string(i / 50)));
        if (i % 37 == 0) {
            picker.TakeNew(list);
        }
    }
    picker.TakeNew(list);
    ASSERT_EQ(picker.RowCount(), 500);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(picker.Row(i).Strike, 100 + (i % 50) * 2.5);
    }
    EXPECT_EQ(picker.Filters()[2].Captions.size(), 50u);
    EXPECT_EQ(picker.Filters()[1].Captions.size(), 10u);
}

TEST(TContractPicker, PickedRowsComeInRowOrderAndNoneGivesAnEmptyList)
{
    TContractPicker picker(TPickerKind::Of(TPickerMember::Futures));
    picker.NewSymbol("");
    picker.TakeNew({Make("FUT", "A"), Make("FUT", "B"), Make("FUT", "C")});
    const auto picked = picker.Picked({2, 0, 7});
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].Exchange.Data, "A");
    EXPECT_EQ(picked[1].Exchange.Data, "C");
    EXPECT_TRUE(picker.Picked({}).empty());
    // A new lookup starts from nothing, even when the thread's list was emptied meanwhile.
    picker.NewSymbol("");
    picker.TakeNew({Make("FUT", "D")});
    EXPECT_EQ(Column(picker, 3), std::vector<std::string>{"D"});
}

TEST(TContractPicker, TheEditedContractsRowIsSelected)
{
    TContractPicker picker(TPickerKind::Of(TPickerMember::Options));
    const TIbContract edited = Make("OPT", "CBOE", 105, "P");
    picker.NewSymbol("", &edited);
    EXPECT_EQ(picker.TakeNew({Make("OPT", "CBOE", 100, "P"), Make("OPT", "cboe", 105, "P")}), std::vector<int>{1});
}

TEST(TContractPicker, TheHourglassFollowsEachPickersRule)
{
    // Per picker: hourglass right after NewSymbol, after a tick with new entries, after a quiet
    // tick that follows them, and once the form closed.
    struct Case {
        TPickerMember member;
        bool atStart, whileArriving, whenQuiet;
    };
    const Case cases[] = {
        {TPickerMember::Stocks, false, false, false},
        {TPickerMember::Currency, true, true, true},
        {TPickerMember::Options, true, true, true},
        {TPickerMember::Futures, false, true, false},
        {TPickerMember::FutOpt, false, true, false},
    };
    const std::vector<TIbContract> list = {Make("FUT", "GLOBEX")};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.member));
        TContractPicker picker(TPickerKind::Of(c.member));
        picker.NewSymbol("FUT");
        EXPECT_EQ(picker.WaitCursor(), c.atStart);
        picker.NoteTick(false);  // nothing seen yet: a quiet tick changes nothing
        EXPECT_EQ(picker.WaitCursor(), c.atStart);
        picker.NoteTick(picker.AnyNew(list));
        picker.TakeNew(list);
        EXPECT_EQ(picker.WaitCursor(), c.whileArriving);
        picker.NoteTick(picker.AnyNew(list));
        EXPECT_EQ(picker.WaitCursor(), c.whenQuiet);
        picker.FormClosed();
        EXPECT_FALSE(picker.WaitCursor());
    }
}

TEST(TSecTypeChoice, ImageIndicesBelowEightActAsTheirPartners)
{
    EXPECT_EQ(TSecTypeChoice::All().size(), 8u);
    EXPECT_EQ(TSecTypeChoice::ForImage(8)->SecType, "STK");
    EXPECT_EQ(TSecTypeChoice::ForImage(3)->SecType, "OPT");
    EXPECT_EQ(TSecTypeChoice::ForImage(14)->Picker, TPickerMember::Currency);
    EXPECT_EQ(TSecTypeChoice::ForImage(15)->SecType, "CFD");
    EXPECT_EQ(TSecTypeChoice::ForImage(16), nullptr);
    EXPECT_FALSE(TSecTypeChoice::Selectable(7));
    EXPECT_TRUE(TSecTypeChoice::Selectable(8));
}

TEST(TSecTypeChoice, TheChooserIsCentredOrKeptInsideTheWorkArea)
{
    const TWindowRect work{0, 0, 1024, 740};
    const struct {
        int x, y, left, top;
    } cases[] = {{-1, -1, 255, 188}, {10, 20, 10, 20}, {900, 700, 510, 376}, {-1, 5, -1, 5}};
    for (const auto& c : cases) {
        const TWindowRect r = PlaceChooser(c.x, c.y, 514, 364, work);
        EXPECT_EQ(r.Left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(r.Top, c.top) << c.x << "," << c.y;
    }
}

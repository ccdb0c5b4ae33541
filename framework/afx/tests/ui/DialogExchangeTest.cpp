#include "framework/afx/DataExchange.h"
#include "framework/afx/DataExchangeText.h"
#include "framework/afx/Dialog.h"
#include "framework/afx/tests/ui/BoxAnswers.h"
#include "framework/afx/tests/ui/UiTestResource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr UINT kRunScript = WM_APP + 1;

// A dialog whose members cover every kind of exchange; once it is up, it runs the test's
// script on its own thread (the modal loop's), as a user would act on it.
class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(IDD_EXCHANGE) {}

    std::string name = "first";
    int count = 7;
    double price = 1.25;
    unsigned int days = 3;
    int active = 1;
    int mode = 1;
    int kind = 2;
    COleDateTime date{2024, 3, 5, 0, 0, 0};
    std::function<void(ExchangeDialog&)> script;

    std::string Text(int id) const { return GetDlgItemText(id); }
    void Type(int id, const std::string& text) const { SetDlgItemText(id, text); }
    void ClickOk() const { ::SendMessageA(GetDlgItem(IDOK), BM_CLICK, 0, 0); }
    bool IsOpen() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

protected:
    BOOL OnInitDialog() override
    {
        for (const char* kindName : {"TRADES", "MIDPOINT", "BID", "ASK"}) {
            ::SendMessageA(GetDlgItem(IDC_KIND), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kindName));
        }
        CDialog::OnInitDialog();
        PostMessage(kRunScript);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_NAME, name);
        DDX_Text(dx, IDC_COUNT, count);
        DDV_MinMaxInt(dx, count, 1, 100);
        DDX_Text(dx, IDC_PRICE, price);
        DDX_Text(dx, IDC_DAYS, days);
        DDX_Check(dx, IDC_ACTIVE, active);
        DDX_Radio(dx, IDC_MODE_FIRST, mode);
        DDX_CBIndex(dx, IDC_KIND, kind);
        DDX_DateTimeCtrl(dx, IDC_DATE, date);
    }
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message != kRunScript) {
            return CDialog::OnMessage(message, wParam, lParam, result);
        }
        if (script) {
            script(*this);
        }
        // A script that left the dialog open ends it, so a failing test cannot hang.
        if (m_hWnd != nullptr && GetResult() == 0) {
            EndDialog(IDABORT);
        }
        *result = 0;
        return TRUE;
    }
};

TEST(DialogExchangeTest, ValuesReachTheControlsAndComeBackOnOk)
{
    BoxAnswers boxes;
    ExchangeDialog dialog;
    std::string shownName;
    std::string shownCount;
    std::string shownPrice;
    UINT shownActive = 0;
    UINT shownSecond = 0;
    LRESULT shownKind = -1;
    dialog.script = [&](ExchangeDialog& d) {
        shownName = d.Text(IDC_NAME);
        shownCount = d.Text(IDC_COUNT);
        shownPrice = d.Text(IDC_PRICE);
        shownActive = d.IsDlgButtonChecked(IDC_ACTIVE);
        shownSecond = d.IsDlgButtonChecked(IDC_MODE_SECOND);
        shownKind = ::SendMessageA(d.GetDlgItem(IDC_KIND), CB_GETCURSEL, 0, 0);
        d.Type(IDC_NAME, "second name");
        d.Type(IDC_COUNT, " 42 ");
        d.Type(IDC_PRICE, "0.1");
        d.Type(IDC_DAYS, "4000000000");
        d.CheckDlgButton(IDC_ACTIVE, BST_UNCHECKED);
        d.CheckRadioButton(IDC_MODE_FIRST, IDC_MODE_SECOND, IDC_MODE_FIRST);
        ::SendMessageA(d.GetDlgItem(IDC_KIND), CB_SETCURSEL, 3, 0);
        d.ClickOk();
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownName, "first");
    EXPECT_EQ(shownCount, "7");
    EXPECT_EQ(shownPrice, "1.25");
    EXPECT_EQ(shownActive, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(shownSecond, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(shownKind, 2);

    EXPECT_EQ(dialog.name, "second name");
    EXPECT_EQ(dialog.count, 42);
    EXPECT_EQ(dialog.price, 0.1);
    EXPECT_EQ(dialog.days, 4000000000u);
    EXPECT_EQ(dialog.active, 0);
    EXPECT_EQ(dialog.mode, 0);
    EXPECT_EQ(dialog.kind, 3);
    // The picker holds the date it was given and gives it back.
    EXPECT_EQ(dialog.date.GetYear(), 2024);
    EXPECT_EQ(dialog.date.GetMonth(), 3);
    EXPECT_EQ(dialog.date.GetDay(), 5);
    EXPECT_TRUE(boxes.Texts().empty());
}

struct RefusedEntry {
    int control;
    const char* text;
    std::string message;
};

// Each refused entry shows its message, keeps the dialog open with the focus on the control and
// leaves the members as they were; a good entry then closes it.
TEST(DialogExchangeTest, RefusedEntryKeepsTheDialogOpenWithItsMessage)
{
    const RefusedEntry cases[] = {
        {IDC_COUNT, "abc", afx::IntegerMessage()},
        {IDC_COUNT, "", afx::IntegerMessage()},
        {IDC_COUNT, "12x", afx::IntegerMessage()},
        {IDC_COUNT, "500", afx::IntegerRangeMessage(1, 100)},
        {IDC_COUNT, "0", afx::IntegerRangeMessage(1, 100)},
        {IDC_PRICE, "1,5", afx::NumberMessage()},
        {IDC_DAYS, "-1", afx::UnsignedRangeMessage(0, 4294967295ull)},
    };
    for (const RefusedEntry& entry : cases) {
        SCOPED_TRACE(std::string("control ") + std::to_string(entry.control) + " text '" + entry.text + "'");
        BoxAnswers boxes;
        ExchangeDialog dialog;
        bool openAfterRefusal = false;
        bool focusOnControl = false;
        dialog.script = [&](ExchangeDialog& d) {
            d.Type(IDC_NAME, "changed");
            d.Type(entry.control, entry.text);
            d.ClickOk();
            openAfterRefusal = d.IsOpen() && d.GetResult() == 0;
            focusOnControl = ::GetFocus() == d.GetDlgItem(entry.control);
            d.Type(IDC_COUNT, "42");
            d.Type(IDC_PRICE, "2");
            d.Type(IDC_DAYS, "5");
            d.ClickOk();
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(openAfterRefusal);
        EXPECT_TRUE(focusOnControl);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], entry.message);
        EXPECT_EQ(dialog.count, 42);
        EXPECT_EQ(dialog.name, "changed");
    }
}

TEST(DialogExchangeTest, CancelLeavesTheMembersAsTheyWere)
{
    ExchangeDialog dialog;
    dialog.script = [](ExchangeDialog& d) {
        d.Type(IDC_NAME, "typed");
        ::SendMessageA(d.GetDlgItem(IDCANCEL), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.name, "first");
}

}  // namespace

#include "framework/afx/AfxRes.h"
#include "framework/afx/DataExchange.h"
#include "framework/afx/DataExchangeText.h"
#include "framework/afx/PropertyPage.h"
#include "framework/afx/PropertySheet.h"
#include "framework/afx/tests/ui/BoxAnswers.h"
#include "framework/afx/tests/ui/UiTestResource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr UINT kRunSheetScript = WM_APP + 2;

// First page: a number from 1 to 10; runs the test's script once the sheet is up.
class NumberPage : public CPropertyPage {
public:
    NumberPage() : CPropertyPage(IDD_PAGE_ONE) {}

    int value = 3;
    int setActiveCount = 0;
    std::function<void(NumberPage&)> script;

    CPropertySheet& Sheet() const { return *GetSheet(); }
    void Type(const std::string& text) const { SetDlgItemText(IDC_PAGE_VALUE, text); }
    void Press(int button) const { ::SendMessageA(GetParent(), PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0); }

protected:
    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        PostMessage(kRunSheetScript);
        return TRUE;
    }
    BOOL OnSetActive() override
    {
        ++setActiveCount;
        if (Sheet().IsWizard()) {
            Sheet().SetWizardButtons(PSWIZB_NEXT);
        }
        return CPropertyPage::OnSetActive();
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_PAGE_VALUE, value);
        DDV_MinMaxInt(dx, value, 1, 10);
    }
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message != kRunSheetScript) {
            return CPropertyPage::OnMessage(message, wParam, lParam, result);
        }
        if (script) {
            script(*this);
        }
        *result = 0;
        return TRUE;
    }
};

// Second page: a text; in a wizard, Finish is refused as often as the test asks.
class TextPage : public CPropertyPage {
public:
    TextPage() : CPropertyPage(IDD_PAGE_TWO) {}

    std::string text = "start";
    int refuseFinish = 0;
    int finishCalls = 0;
    bool applied = false;

protected:
    BOOL OnSetActive() override
    {
        if (GetSheet()->IsWizard()) {
            GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        }
        return CPropertyPage::OnSetActive();
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_PAGE_TEXT, text); }
    BOOL OnApply() override
    {
        applied = true;
        return CPropertyPage::OnApply();
    }
    BOOL OnWizardFinish() override
    {
        ++finishCalls;
        if (refuseFinish > 0) {
            --refuseFinish;
            return FALSE;
        }
        return CPropertyPage::OnWizardFinish();
    }
};

TEST(PropertySheetTest, PageWithARefusedValueIsNotLeft)
{
    BoxAnswers boxes;
    CPropertySheet sheet("Options");
    NumberPage one;
    TextPage two;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    int activeAfterRefusal = -1;
    int activeAfterGoodValue = -1;
    one.script = [&](NumberPage& page) {
        page.Type("11");
        page.Sheet().SetActivePage(1);
        activeAfterRefusal = page.Sheet().GetActiveIndex();
        page.Type("5");
        page.Sheet().SetActivePage(1);
        activeAfterGoodValue = page.Sheet().GetActiveIndex();
        page.Press(PSBTN_OK);
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(activeAfterRefusal, 0);
    EXPECT_EQ(activeAfterGoodValue, 1);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], afx::IntegerRangeMessage(1, 10));
    EXPECT_EQ(one.value, 5);
    EXPECT_TRUE(two.applied);
}

TEST(PropertySheetTest, CancelSkipsTheShownPageButKeepsWhatLeftPagesTook)
{
    CPropertySheet sheet("Options");
    NumberPage one;
    TextPage two;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    one.script = [&](NumberPage& page) {
        page.Type("8");
        page.Sheet().SetActivePage(1);
        ::SetDlgItemTextA(two.GetSafeHwnd(), IDC_PAGE_TEXT, "typed on the shown page");
        page.Press(PSBTN_CANCEL);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(one.value, 8);
    EXPECT_EQ(two.text, "start");
    EXPECT_FALSE(two.applied);
}

TEST(PropertySheetTest, WizardFinishRefusedKeepsTheWizardOpen)
{
    BoxAnswers boxes;
    CPropertySheet sheet("Download options");
    sheet.SetWizardMode();
    NumberPage one;
    TextPage two;
    two.refuseFinish = 1;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    bool openAfterRefusedFinish = false;
    int activeAfterNext = -1;
    one.script = [&](NumberPage& page) {
        page.Type("4");
        page.Press(PSBTN_NEXT);
        activeAfterNext = page.Sheet().GetActiveIndex();
        ::SetDlgItemTextA(two.GetSafeHwnd(), IDC_PAGE_TEXT, "finished");
        page.Press(PSBTN_FINISH);
        openAfterRefusedFinish = ::IsWindow(page.Sheet().GetSafeHwnd()) && page.Sheet().GetActiveIndex() == 1;
        page.Press(PSBTN_FINISH);
    };
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(activeAfterNext, 1);
    EXPECT_TRUE(openAfterRefusedFinish);
    EXPECT_EQ(two.finishCalls, 2);
    EXPECT_EQ(one.value, 4);
    EXPECT_EQ(two.text, "finished");
    EXPECT_TRUE(boxes.Texts().empty());
}

}  // namespace

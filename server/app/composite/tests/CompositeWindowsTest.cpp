// The composite-symbol sheet, its formula dialog and the symbol chooser in this process, over
// the built ZorvCalc.dll: the test types, clicks and presses OK as the user does, message
// boxes are answered by the recorder, and the composite the caller gets is checked.
#include "server/app/composite/CompSymbolSelectDlg.h"
#include "server/app/composite/CompositeRes.h"
#include "server/app/composite/CompositeSymbolSheet.h"
#include "server/app/composite/tests/ModalScript.h"
#include "server/app/dialogs/tests/MessageBoxRecorder.h"

#include "framework/afx/DataExchangeText.h"
#include "server/symbols/formulas/FormulaLibrary.h"
#include "server/symbols/formulas/FormulaSymbol.h"
#include "server/symbols/formulas/Win32FormulaLibraryLoader.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Texts = std::vector<std::string>;
using Formulas = std::map<std::uint32_t, std::string>;
using Step = CModalScript::Step;

const std::vector<std::string> kNames = {"AAA", "BBB", "ES Z6"};
const std::string kMissing = "Unable to find following symbols in loaded Symbol set:\r\n";

HWND Top(const char* caption)
{
    HWND window = ::FindWindowA("#32770", caption);
    return window != nullptr && ::IsWindowVisible(window) ? window : nullptr;
}
HWND Sheet() { return Top("Symbol configuration"); }
HWND Page()
{
    HWND sheet = Sheet();
    return sheet != nullptr ? reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
}
void Type(HWND dialog, int id, const std::string& text) { ::SetDlgItemTextA(dialog, id, text.c_str()); }
// A button pressed by a click that may open a dialog: posted, so the step returns.
void PostClick(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
void Click(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

Step OnPage(std::function<void(HWND)> action)
{
    return [action] {
        HWND page = Page();
        if (page == nullptr || Top("Price calculation formula") != nullptr) {
            return false;
        }
        action(page);
        return true;
    };
}
Step PressSheet(int button)
{
    return [button] {
        HWND sheet = Sheet();
        if (sheet == nullptr || Top("Price calculation formula") != nullptr) {
            return false;
        }
        ::PostMessageA(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
        return true;
    };
}
Step OnFormulaDialog(std::function<void(HWND)> action)
{
    return [action] {
        HWND dialog = Top("Price calculation formula");
        if (dialog == nullptr) {
            return false;
        }
        action(dialog);
        return true;
    };
}

class CompositeWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        CFormulaLibrary::Instance().Configure(std::make_shared<CWin32FormulaLibraryLoader>(),
                                              [] { return std::optional<std::string>(ZORVCALC_FOLDER); });
    }

    // Runs the sheet with the steps; true for OK.
    static bool RunSheet(CFormulaSymbol& symbol, std::vector<Step> steps, bool& finished)
    {
        CModalScript script(std::move(steps));
        CCompositeSymbolSheet sheet;
        const bool ok = sheet.Edit(symbol, kNames);
        finished = script.Finished();
        return ok;
    }
};

TEST_F(CompositeWindows, OneFormulaForAllPriceTypesIsVerifiedBeforeTheSheetCloses)
{
    CMessageBoxRecorder boxes;
    CFormulaSymbol symbol;
    bool finished = false;
    const bool ok = RunSheet(symbol,
                             {OnPage([](HWND page) {
                                  Type(page, IDC_SYMBOL_NAME, "SPREAD");
                                  Type(page, IDC_FORMULA_TEXT, "AAA.ask - BBB");
                              }),
                              PressSheet(PSBTN_OK),
                              OnPage([](HWND page) { Type(page, IDC_FORMULA_TEXT, "AAA - XYZ"); }),
                              PressSheet(PSBTN_OK),
                              OnPage([](HWND page) { Type(page, IDC_FORMULA_TEXT, "AAA - BBB"); }),
                              PressSheet(PSBTN_OK)},
                             finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(ok);
    EXPECT_EQ(boxes.Texts(), (Texts{"Wrong formula defined!", kMissing + "XYZ;", "Wrong formula defined!"}));
    EXPECT_EQ(symbol.tsSymbol, "SPREAD");
    EXPECT_EQ(symbol.formulaMode, 0u);
    EXPECT_EQ(symbol.GetTexts(), (Formulas{{CFormulaSymbol::kCommonFormulaKey, "AAA - BBB"}}));
}

TEST_F(CompositeWindows, AFormulaPerPriceTypeIsAddedThroughTheFormulaDialog)
{
    CMessageBoxRecorder boxes;
    CFormulaSymbol symbol;
    symbol.AddFormula(CFormulaSymbol::kCommonFormulaKey, "AAA");
    int rows = -1;
    std::string priceTypes;
    bool finished = false;
    const bool ok = RunSheet(
        symbol,
        {OnPage([](HWND page) {
             Type(page, IDC_SYMBOL_NAME, "SPREAD");
             Click(page, IDC_FORMULA_PER_TYPE);
         }),
         OnPage([](HWND page) { PostClick(page, IDC_ADD_FORMULA); }),
         OnFormulaDialog([&priceTypes](HWND dialog) {
             HWND list = ::GetDlgItem(dialog, IDC_PRICE_TYPE);
             priceTypes = std::to_string(::SendMessageA(list, CB_GETCOUNT, 0, 0));
             ::SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Ask"));
             // A bare symbol names no field, and QQQ is not loaded: both keep the dialog.
             Type(dialog, IDC_FORMULA_TEXT, "AAA.ask - QQQ.ask");
             PostClick(dialog, IDOK);
         }),
         OnFormulaDialog([](HWND dialog) {
             Type(dialog, IDC_FORMULA_TEXT, "AAA.ask - BBB.ask");
             Click(dialog, IDC_VERIFY_SYNTAX);
             PostClick(dialog, IDOK);
         }),
         OnPage([&rows](HWND page) {
             rows = static_cast<int>(::SendMessageA(::GetDlgItem(page, IDC_FORMULA_LIST), LVM_GETITEMCOUNT, 0, 0));
         }),
         PressSheet(PSBTN_OK)},
        finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(ok);
    EXPECT_EQ(priceTypes, "11");
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(boxes.Texts(), (Texts{kMissing + "QQQ;", "No errors found!"}));
    EXPECT_EQ(symbol.formulaMode, 1u);
    EXPECT_EQ(symbol.GetTexts(), (Formulas{{8192, "AAA.ask - BBB.ask"}}));
}

TEST_F(CompositeWindows, ACalculationPeriodOutsideItsRangeKeepsTheOptionsPage)
{
    CMessageBoxRecorder boxes;
    CFormulaSymbol symbol;
    symbol.tsSymbol = "SPREAD";
    symbol.commonText = "AAA - BBB";
    symbol.calcMode = 0;
    bool finished = false;
    const bool ok = RunSheet(symbol,
                             {[] {
                                  HWND sheet = Sheet();
                                  return sheet != nullptr && ::SendMessageA(sheet, PSM_SETCURSEL, 1, 0) != 0;
                              },
                              OnPage([](HWND page) {
                                  Click(page, IDC_CALC_PERIODIC);
                                  Type(page, IDC_CALC_PERIOD, "5");
                              }),
                              PressSheet(PSBTN_OK),
                              OnPage([](HWND page) { Type(page, IDC_CALC_PERIOD, "250"); }),
                              PressSheet(PSBTN_OK)},
                             finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(ok);
    EXPECT_EQ(boxes.Texts(), (Texts{afx::UnsignedRangeMessage(10, 3600000)}));
    EXPECT_EQ(symbol.calcMode, 1u);
    EXPECT_EQ(symbol.periodMs, 250u);
    EXPECT_EQ(symbol.GetTexts(), (Formulas{{CFormulaSymbol::kCommonFormulaKey, "AAA - BBB"}}));
}

TEST_F(CompositeWindows, CancelLeavesTheCompositeAsItWas)
{
    CMessageBoxRecorder boxes;
    CFormulaSymbol symbol;
    symbol.tsSymbol = "SPREAD";
    symbol.commonText = "AAA - BBB";
    symbol.AddFormula(CFormulaSymbol::kCommonFormulaKey, "AAA - BBB");
    bool finished = false;
    EXPECT_FALSE(RunSheet(symbol,
                          {OnPage([](HWND page) { Type(page, IDC_FORMULA_TEXT, "BBB"); }), PressSheet(PSBTN_CANCEL)},
                          finished));
    EXPECT_TRUE(finished);
    // The sheet's own composite: what was typed never reached it.
    EXPECT_EQ(symbol.commonText, "AAA - BBB");
    EXPECT_EQ(symbol.GetTexts(), (Formulas{{CFormulaSymbol::kCommonFormulaKey, "AAA - BBB"}}));
}

// The chooser shown modeless: the test selects nodes and presses OK.
TEST(CompositeChooser, EachChooserTakesOnlyItsKindOfNode)
{
    for (const bool symbolsOnly : {false, true}) {
        CCompSymbolSelectDlg dialog;
        dialog.m_pSymbolNames = &kNames;
        dialog.m_symbolsOnly = symbolsOnly ? TRUE : FALSE;
        ASSERT_TRUE(dialog.Create());
        HWND tree = ::GetDlgItem(dialog.m_hWnd, IDC_SYMBOL_TREE);
        auto root = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        auto child = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
        EXPECT_EQ(::SendMessageA(tree, TVM_GETCOUNT, 0, 0), symbolsOnly ? 3 : 36);
        const auto press = [&](HTREEITEM node) {
            ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
            ::SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return dialog.m_hWnd == nullptr;
        };
        if (symbolsOnly) {
            EXPECT_EQ(child, nullptr);
            EXPECT_TRUE(press(root));
            EXPECT_EQ(dialog.m_result, "AAA");
        } else {
            EXPECT_FALSE(press(root));
            EXPECT_TRUE(press(child));
            EXPECT_EQ(dialog.m_result, "AAA.ask");
        }
        if (dialog.m_hWnd != nullptr) {
            dialog.DestroyWindow();
        }
    }
}

}  // namespace

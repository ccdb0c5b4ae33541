// Shows one of the template and composite editors as zorv.exe would, for the screenshot
// scenes (tools/screenshots.sh):
//   zorv-editors-host.exe template|composite|composite-per-type|formula|select
#include "framework/testing/TestProcess.h"
#include "server/app/composite/CompSymbolConfigDlg.h"
#include "server/app/composite/CompSymbolSelectDlg.h"
#include "server/app/composite/CompositeSymbolSheet.h"
#include "server/app/templates/CollectionTemplateDlg.h"
#include "server/symbols/config/CollectionTemplate.h"
#include "server/symbols/formulas/Formula.h"
#include "server/symbols/formulas/FormulaLibrary.h"
#include "server/symbols/formulas/FormulaSymbol.h"
#include "server/symbols/formulas/Win32FormulaLibraryLoader.h"

#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const std::vector<std::string> kNames = {"ES Z6", "NQ Z6", "YM Z6"};

void ShowTemplate()
{
    CCollectionTemplate edited;
    edited.name = "ES ticks";
    for (const auto& [kind, field] : {std::pair<std::uint32_t, std::uint32_t>{2, 8192}, {1, 16384}, {4, 32768},
                                      {5, 32}, {9, 256}}) {
        edited.links[kind] = CCollectionTemplate::vendorLink{field, kind};
    }
    CCollectionTemplateDlg dialog;
    dialog.m_pTemplate = &edited;
    dialog.DoModal();
}

void ShowComposite(bool perType)
{
    CFormulaSymbol symbol;
    symbol.tsSymbol = "SPREAD";
    if (perType) {
        symbol.formulaMode = 1;
        symbol.AddFormula(8192, "ES Z6.ask - NQ Z6.ask");
        symbol.AddFormula(16384, "ES Z6.bid - NQ Z6.bid");
        symbol.AddFormula(32768, "ES Z6.trade - NQ Z6.trade");
    } else {
        symbol.commonText = "ES Z6 - NQ Z6";
        symbol.AddFormula(CFormulaSymbol::kCommonFormulaKey, symbol.commonText);
    }
    CCompositeSymbolSheet sheet;
    sheet.Edit(symbol, kNames);
}

void ShowFormula()
{
    CFormula formula("ES Z6.ask - NQ Z6.ask");
    CCompSymbolConfigDlg dialog;
    dialog.m_pSymbolNames = &kNames;
    dialog.m_pFormula = &formula;
    dialog.m_priceType = 8192;
    dialog.m_usedPriceTypes = {16384};
    dialog.DoModal();
}

void ShowSelect()
{
    CCompSymbolSelectDlg dialog;
    dialog.m_pSymbolNames = &kNames;
    dialog.DoModal();
}

}  // namespace

int main(int argc, char** argv)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    CFormulaLibrary::Instance().Configure(std::make_shared<CWin32FormulaLibraryLoader>(),
                                          [] { return std::optional<std::string>(gui_driver::GetBuildPath(ZORVCALC_FOLDER)); });
    const std::string which = argc > 1 ? argv[1] : "";
    if (which == "template") {
        ShowTemplate();
    } else if (which == "composite" || which == "composite-per-type") {
        ShowComposite(which == "composite-per-type");
    } else if (which == "formula") {
        ShowFormula();
    } else if (which == "select") {
        ShowSelect();
    } else {
        std::fprintf(stderr, "usage: zorv-editors-host template|composite|composite-per-type|formula|select\n");
        return 2;
    }
    return 0;
}

#include "server/app/composite/CompositePageRules.h"

#include "framework/afx/MessageBox.h"
#include "server/app/composite/FormulaCheck.h"
#include "server/symbols/formulas/FormulaFields.h"
#include "server/symbols/formulas/FormulaSymbol.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kNoPriceType = 0xFFFFFFFFu;

bool ReportAdd(bool added, std::uint32_t key)
{
    if (!added) {
        AfxMessageBox("Unable to add formula for " + GetPriceTypeName(key));
    }
    return added;
}

}  // namespace

CCompositePageRules::SValues CCompositePageRules::Read(const CFormulaSymbol& symbol)
{
    SValues values;
    values.formulaMode = static_cast<int>(symbol.formulaMode);
    values.symbolName = symbol.tsSymbol;
    values.formulaText = symbol.commonText;
    values.active = static_cast<int>(symbol.formulaActive);
    return values;
}

void CCompositePageRules::Write(const SValues& values, CFormulaSymbol& symbol)
{
    symbol.formulaMode = static_cast<std::uint32_t>(values.formulaMode);
    symbol.tsSymbol = values.symbolName;
    symbol.commonText = values.formulaText;
    symbol.formulaActive = static_cast<std::uint32_t>(values.active);
}

CCompositePageRules::SEnabling CCompositePageRules::Enabling(int formulaMode, bool active)
{
    SEnabling enabling;
    enabling.radios = active;
    enabling.commonGroup = active && formulaMode == 0;
    enabling.listGroup = active && formulaMode != 0;
    return enabling;
}

bool CCompositePageRules::Leave(const SValues& values, CFormulaSymbol& symbol, const std::vector<std::string>& names,
                                bool trace)
{
    Write(values, symbol);
    if (values.formulaMode == 0) {
        if (values.formulaText.empty()) {
            AfxMessageBox("Formula field is empty!");
            return false;
        }
        if (values.symbolName.empty()) {
            AfxMessageBox("Symbol field is empty!");
            return false;
        }
        if (!CFormulaCheck::VerifyPageFormulas(symbol, values.formulaText, names, true, trace)) {
            AfxMessageBox("Wrong formula defined!");
            return false;
        }
        symbol.ClearFormulas();
        symbol.AddFormula(CFormulaSymbol::kCommonFormulaKey, symbol.commonText);
        return true;
    }
    if (values.symbolName.empty()) {
        AfxMessageBox("Symbol field is empty!");
        return false;
    }
    if (symbol.GetFormulaCount() < 1) {
        AfxMessageBox("You must define formula at least for one price type!");
        return false;
    }
    symbol.RemoveCommonFormula();
    return CFormulaCheck::VerifyPageFormulas(symbol, values.formulaText, names, true, trace);
}

void CCompositePageRules::UseCommonFormula(const SValues& values, CFormulaSymbol& symbol)
{
    symbol.formulaMode = 0;
    symbol.tsSymbol = values.symbolName;
    symbol.commonText = values.formulaText;
}

void CCompositePageRules::UseFormulaPerType(const SValues& values, CFormulaSymbol& symbol)
{
    symbol.ClearFormulas();
    symbol.formulaMode = 1;
    symbol.tsSymbol = values.symbolName;
    symbol.commonText = values.formulaText;
}

bool CCompositePageRules::AddEdited(CFormulaSymbol& symbol, const std::string& startText, const FormulaEditor& edit)
{
    CFormula formula(startText);
    std::uint32_t key = kNoPriceType;
    if (!edit(formula, key)) {
        return false;
    }
    return ReportAdd(symbol.AddFormula(key, formula.GetText()), key);
}

bool CCompositePageRules::AddFormula(CFormulaSymbol& symbol, const FormulaEditor& edit)
{
    return AddEdited(symbol, std::string(), edit);
}

bool CCompositePageRules::CopyFormula(CFormulaSymbol& symbol, std::uint32_t rowKey, const FormulaEditor& edit)
{
    return AddEdited(symbol, symbol.GetFormulaText(rowKey), edit);
}

bool CCompositePageRules::EditFormula(CFormulaSymbol& symbol, std::uint32_t rowKey, const FormulaEditor& edit)
{
    const std::string oldText = symbol.GetFormulaText(rowKey);
    CFormula formula(oldText);
    std::uint32_t key = rowKey;
    if (!edit(formula, key)) {
        return false;
    }
    if (!symbol.RemoveFormula(rowKey)) {
        AfxMessageBox("Unable to delete formula for " + GetPriceTypeName(rowKey));
        return false;
    }
    if (!ReportAdd(symbol.AddFormula(key, formula.GetText()), key)) {
        symbol.AddFormula(rowKey, oldText);
    }
    return true;
}

bool CCompositePageRules::DeleteFormula(CFormulaSymbol& symbol, std::uint32_t rowKey)
{
    const std::string name = GetPriceTypeName(rowKey);
    if (AfxMessageBox("Do you want to delete formula for " + name + " ?", afx::kMbYesNo) != afx::kIdYes) {
        return false;
    }
    if (!symbol.RemoveFormula(rowKey)) {
        AfxMessageBox("Unable to delete formula for " + name);
        return false;
    }
    return true;
}

std::vector<std::uint32_t> CCompositePageRules::UsedPriceTypes(const CFormulaSymbol& symbol, std::uint32_t priceType)
{
    std::vector<std::uint32_t> keys;
    symbol.GetFormulaTypes(keys);
    const auto same = std::find(keys.begin(), keys.end(), priceType);
    if (same != keys.end()) {
        keys.erase(same);
    }
    return keys;
}

#include "server/app/composite/FormulaDialogRules.h"

#include "framework/afx/MessageBox.h"
#include "server/app/composite/FormulaCheck.h"
#include "server/symbols/formulas/Formula.h"
#include "server/symbols/formulas/FormulaFields.h"

#include <algorithm>

namespace {

const std::uint32_t kPriceTypeOrder[] = {2, 4, 32, 16, 1024, 4096, 2048, 256, 32768, 8192, 16384};

// Trade price, trade volume, session volume, open, high, low, previous close, ask, bid, ask
// size, bid size; open interest is not offered.
const std::int32_t kChooserCodes[] = {2, 9, 8, 5, 6, 7, 4, 0, 1, 10, 11};

}  // namespace

std::vector<std::uint32_t> CFormulaDialogRules::PriceTypeChoices(const std::vector<std::uint32_t>& used)
{
    std::vector<std::uint32_t> choices;
    for (std::uint32_t key : kPriceTypeOrder) {
        if (std::find(used.begin(), used.end(), key) == used.end()) {
            choices.push_back(key);
        }
    }
    return choices;
}

bool CFormulaDialogRules::Accept(const std::string& text, const std::vector<std::string>& names,
                                 std::optional<std::uint32_t> selectedType, CFormula& formula,
                                 std::uint32_t& priceType, bool trace)
{
    if (!CFormulaCheck::VerifyDialogFormula(text, names, true, trace)) {
        return false;
    }
    formula.ResetFormula();
    formula.CompileFormula(text);
    if (!selectedType) {
        AfxMessageBox("Wrong price type selected!");
        return false;
    }
    priceType = *selectedType;
    return true;
}

std::vector<CFormulaDialogRules::SField> CFormulaDialogRules::ChooserFields()
{
    std::vector<SField> fields;
    for (std::int32_t code : kChooserCodes) {
        fields.push_back({GetPriceTypeName(GetFieldBit(code)), code});
    }
    std::sort(fields.begin(), fields.end(), [](const SField& a, const SField& b) { return a.text < b.text; });
    return fields;
}

std::string CFormulaDialogRules::ChooserResult(bool symbolsOnly, std::int32_t nodeData, const std::string& nodeText,
                                               const std::string& parentText)
{
    const bool symbolNode = nodeData == -1;
    if (symbolsOnly) {
        return symbolNode ? nodeText : std::string();
    }
    if (symbolNode || parentText.empty()) {
        return std::string();
    }
    const std::string keyword = GetFieldKeyword(nodeData);
    return keyword.empty() ? std::string() : parentText + "." + keyword;
}

std::string CFormulaDialogRules::InsertText(const std::string& text, int start, int end, const std::string& insert,
                                            int& caret)
{
    const auto length = static_cast<int>(text.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    caret = start + static_cast<int>(insert.size());
    return text.substr(0, static_cast<std::size_t>(start)) + insert + text.substr(static_cast<std::size_t>(end));
}

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CFormula;
class CFormulaSymbol;

// What the composite formula page decides without its window: the values it shows of the
// composite, which controls each mode enables, the checks before the page may be left, the
// switches between one formula and one per price type, and the formula list's buttons.
class CCompositePageRules {
public:
    struct SValues {
        int formulaMode = -1;
        std::string symbolName;
        std::string formulaText;
        int active = 0;
    };
    // Which control groups are enabled. The common group: "Insert symbol", "Verify syntax",
    // "Syntax help" and the formula edit; the list group: the list and its four buttons.
    struct SEnabling {
        bool commonGroup = false;
        bool listGroup = false;
        bool radios = false;
    };
    // Runs the price-type formula dialog on `formula` starting at `priceType` (-1: none);
    // true for OK, with the chosen key in `priceType`.
    using FormulaEditor = std::function<bool(CFormula& formula, std::uint32_t& priceType)>;

    static SValues Read(const CFormulaSymbol& symbol);
    static void Write(const SValues& values, CFormulaSymbol& symbol);
    static SEnabling Enabling(int formulaMode, bool active);

    // The checks of leaving the page with `values` written into the composite; false keeps
    // the page (the reason has been shown). In mode 0 the common text becomes the only formula.
    static bool Leave(const SValues& values, CFormulaSymbol& symbol, const std::vector<std::string>& names,
                      bool trace);

    // "Use the same formula for all price types" after the user agreed.
    static void UseCommonFormula(const SValues& values, CFormulaSymbol& symbol);
    // "Define formula for each price type": every formula goes, the common one too.
    static void UseFormulaPerType(const SValues& values, CFormulaSymbol& symbol);

    // The formula list's buttons; each answers true when the list must be shown again.
    static bool AddFormula(CFormulaSymbol& symbol, const FormulaEditor& edit);
    static bool CopyFormula(CFormulaSymbol& symbol, std::uint32_t rowKey, const FormulaEditor& edit);
    // A new text or price type replaces the row's formula. When the new one cannot be added
    // the old formula is put back, so a failed edit never loses the formula.
    static bool EditFormula(CFormulaSymbol& symbol, std::uint32_t rowKey, const FormulaEditor& edit);
    // Asks first.
    static bool DeleteFormula(CFormulaSymbol& symbol, std::uint32_t rowKey);

    // The composite's formula keys less the first one equal to `priceType`: the types the
    // formula dialog may not offer.
    static std::vector<std::uint32_t> UsedPriceTypes(const CFormulaSymbol& symbol, std::uint32_t priceType);

private:
    static bool AddEdited(CFormulaSymbol& symbol, const std::string& startText, const FormulaEditor& edit);
};

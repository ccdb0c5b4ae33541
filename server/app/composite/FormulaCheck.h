#pragma once

#include "server/symbols/formulas/FormulaEntryPoints.h"

#include <cstdint>
#include <string>
#include <vector>

class CFormulaDll;
class CFormulaSymbol;

// Verification of composite formulas before the composite editor accepts them: the formula
// library must compile and run the text, and every symbol it names must be in the loaded
// symbol set. The library is run with a callback that answers no prices, only whether a
// reference has the form the editor allows (a bare symbol, or a symbol's field).
class CFormulaCheck {
public:
    // Who runs the verification; each allows its own form of reference.
    enum class EOwner {
        kFormulaDialog,  // one price type's formula: references name a field
        kFormulaPage,    // one formula for all price types: references name no field
    };

    enum class EResult { kUnbound, kRefused, kMissing, kVerified };
    struct SOutcome {
        EResult result = EResult::kUnbound;
        std::string errors;   // the library's text when refused
        std::string missing;  // each missing symbol followed by ";"
    };

    static constexpr const char* kMissingText = "Unable to find following symbols in loaded Symbol set:\r\n";
    static constexpr const char* kNoErrors = "No errors found!";

    // The callback's answer: 0 accepts the reference, -2 refuses it. A non-zero user value
    // accepts every reference that names a symbol.
    static std::int32_t PriceAnswer(EOwner owner, const char* symbol, std::int32_t fieldCode, std::int32_t userValue);

    // One text through a binding; the library objects made are deleted before returning.
    static SOutcome VerifyText(CFormulaDll& library, EOwner owner, const std::string& text, std::int32_t userValue,
                               const std::vector<std::string>& names);

    // The price-type formula dialog: library errors and missing symbols are always shown,
    // "No errors found!" unless silent. `trace` turns on the callback's trace lines.
    static bool VerifyDialogFormula(const std::string& text, const std::vector<std::string>& names, bool silent,
                                    bool trace);
    // The formula page: by the composite's mode, its common text `commonText` or each of its
    // per-type formulas. Missing symbols are always shown. In mode 0 library errors show unless
    // silent; in mode 1 a formula the library refuses fails the verification and says which
    // price type it is, so leaving the page never keeps a formula that cannot run.
    static bool VerifyPageFormulas(const CFormulaSymbol& symbol, const std::string& commonText,
                                   const std::vector<std::string>& names, bool silent, bool trace);

private:
    static std::int32_t FORMULA_STDCALL DialogGetPrice(const char* symbol, double* value, std::int32_t fieldCode,
                                                       std::int32_t userValue);
    static std::int32_t FORMULA_STDCALL PageGetPrice(const char* symbol, double* value, std::int32_t fieldCode,
                                                     std::int32_t userValue);
    static std::int32_t Answer(EOwner owner, const char* symbol, double* value, std::int32_t fieldCode,
                               std::int32_t userValue);
};

#include "server/app/composite/FormulaCheck.h"

#include "framework/afx/MessageBox.h"
#include "server/feed/logging/LogTrace.h"
#include "server/symbols/formulas/Formula.h"
#include "server/symbols/formulas/FormulaDll.h"
#include "server/symbols/formulas/FormulaFields.h"
#include "server/symbols/formulas/FormulaSymbol.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Whether the callbacks trace; set for the length of one verification, which is the only
// time the library calls them.
bool g_traceCallbacks = false;

class CTraceScope {
public:
    explicit CTraceScope(bool trace) : m_previous(g_traceCallbacks) { g_traceCallbacks = trace; }
    ~CTraceScope() { g_traceCallbacks = m_previous; }
    CTraceScope(const CTraceScope&) = delete;
    CTraceScope& operator=(const CTraceScope&) = delete;

private:
    bool m_previous;
};

std::string Hex(std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    return text;
}

void TraceCall(const char* className, const char* symbol, std::int32_t fieldCode, std::int32_t userValue)
{
    const std::string line = std::string(symbol != nullptr ? symbol : "") + " Field type: 0x" + Hex(fieldCode) +
                             " userValue: 0x" + Hex(userValue);
    LogTrace(className, "GetPrice", line.c_str());
    LogTrace("CFormula", "GetPrice", " Return value: 0x0");
}

}  // namespace

std::int32_t CFormulaCheck::PriceAnswer(EOwner owner, const char* symbol, std::int32_t fieldCode,
                                        std::int32_t userValue)
{
    if (userValue != 0) {
        return symbol != nullptr && symbol[0] != '\0' ? 0 : -2;
    }
    const bool bare = fieldCode == kFieldCodeDefault;
    const bool allowed = owner == EOwner::kFormulaPage ? bare : !bare;
    return allowed ? 0 : -2;
}

std::int32_t CFormulaCheck::Answer(EOwner owner, const char* symbol, double* value, std::int32_t fieldCode,
                                   std::int32_t userValue)
{
    if (value != nullptr) {
        *value = 0.0;
    }
    if (g_traceCallbacks) {
        TraceCall(owner == EOwner::kFormulaPage ? "CCompSymbolConfigPage" : "CCompSymbolConfigDlg", symbol, fieldCode,
                  userValue);
    }
    return PriceAnswer(owner, symbol, fieldCode, userValue);
}

std::int32_t FORMULA_STDCALL CFormulaCheck::DialogGetPrice(const char* symbol, double* value, std::int32_t fieldCode,
                                                           std::int32_t userValue)
{
    return Answer(EOwner::kFormulaDialog, symbol, value, fieldCode, userValue);
}

std::int32_t FORMULA_STDCALL CFormulaCheck::PageGetPrice(const char* symbol, double* value, std::int32_t fieldCode,
                                                         std::int32_t userValue)
{
    return Answer(EOwner::kFormulaPage, symbol, value, fieldCode, userValue);
}

CFormulaCheck::SOutcome CFormulaCheck::VerifyText(CFormulaDll& library, EOwner owner, const std::string& text,
                                                  std::int32_t userValue, const std::vector<std::string>& names)
{
    SOutcome outcome;
    std::int32_t handle = 0;
    const PFNFORMULAPRICE callback = owner == EOwner::kFormulaPage ? &PageGetPrice : &DialogGetPrice;
    if (!library.SetFormula(handle, text.c_str(), outcome.errors, callback)) {
        outcome.result = EResult::kRefused;
        return outcome;
    }
    double result = 0.0;
    if (!library.Execute(handle, result, outcome.errors, userValue)) {
        std::string ignored;
        library.ClearFormula(handle, ignored);
        outcome.result = EResult::kRefused;
        return outcome;
    }
    std::map<std::string, std::string> symbols;
    {
        const CFormula formula(text);
        formula.GetSymbols(symbols);
    }
    for (const auto& entry : symbols) {
        if (std::find(names.begin(), names.end(), entry.first) == names.end()) {
            outcome.missing += entry.first + ";";
        }
    }
    std::string ignored;
    library.ClearFormula(handle, ignored);
    outcome.result = outcome.missing.empty() ? EResult::kVerified : EResult::kMissing;
    return outcome;
}

bool CFormulaCheck::VerifyDialogFormula(const std::string& text, const std::vector<std::string>& names, bool silent,
                                        bool trace)
{
    const CTraceScope scope(trace);
    bool bound = false;
    CFormulaDll library(bound);
    if (!bound) {
        return false;
    }
    const SOutcome outcome = VerifyText(library, EOwner::kFormulaDialog, text, 0, names);
    switch (outcome.result) {
    case EResult::kRefused:
        AfxMessageBox(outcome.errors);
        return false;
    case EResult::kMissing:
        AfxMessageBox(kMissingText + outcome.missing);
        return false;
    case EResult::kVerified:
        if (!silent) {
            AfxMessageBox(kNoErrors);
        }
        return true;
    case EResult::kUnbound:
        break;
    }
    return false;
}

bool CFormulaCheck::VerifyPageFormulas(const CFormulaSymbol& symbol, const std::string& commonText,
                                       const std::vector<std::string>& names, bool silent, bool trace)
{
    const CTraceScope scope(trace);
    bool bound = false;
    CFormulaDll library(bound);
    if (!bound) {
        return false;
    }
    if (symbol.formulaMode == 0) {
        const SOutcome outcome = VerifyText(library, EOwner::kFormulaPage, commonText, 0, names);
        if (outcome.result == EResult::kRefused && !silent) {
            AfxMessageBox(outcome.errors);
        } else if (outcome.result == EResult::kMissing) {
            AfxMessageBox(kMissingText + outcome.missing);
        } else if (outcome.result == EResult::kVerified && !silent) {
            AfxMessageBox(kNoErrors);
        }
        return outcome.result == EResult::kVerified;
    }
    bool verified = true;
    for (const auto& [key, text] : symbol.GetTexts()) {
        const SOutcome outcome = VerifyText(library, EOwner::kFormulaPage, text, 1, names);
        if (outcome.result == EResult::kRefused) {
            AfxMessageBox(GetPriceTypeName(key) + ": " + outcome.errors);
            verified = false;
        } else if (outcome.result == EResult::kMissing) {
            AfxMessageBox(GetPriceTypeName(key) + ": " + kMissingText + outcome.missing);
            verified = false;
        }
    }
    if (verified && !silent) {
        AfxMessageBox(kNoErrors);
    }
    return verified;
}

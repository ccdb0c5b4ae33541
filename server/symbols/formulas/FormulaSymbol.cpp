#include "server/symbols/formulas/FormulaSymbol.h"

#include "framework/afx/Archive.h"
#include "server/symbols/formulas/FormulaEngine.h"
#include "server/symbols/formulas/FormulaFields.h"

#include <cmath>
#include <new>

namespace {

// A size or volume beyond this does not fit its 32-bit field.
constexpr double kAboveUInt32 = 4294967296.0;

bool IsSizeBit(std::uint32_t bit)
{
    return bit == 2 || bit == 4 || bit == 8 || bit == 16 || bit == 32;
}

}  // namespace

CFormulaSymbol::CFormulaSymbol() = default;

CFormulaSymbol::CFormulaSymbol(const CFormulaSymbol& other) : CFormulaSymbol()
{
    *this = other;
}

CFormulaSymbol& CFormulaSymbol::operator=(const CFormulaSymbol& other)
{
    if (this == &other) {
        return *this;
    }
    CSymbolConfig::operator=(other);
    ClearFormulas();
    for (const auto& [key, text] : other.textsByType) {
        AddFormula(key, text);
    }
    formulaMode = other.formulaMode;
    commonText = other.commonText;
    formulaActive = other.formulaActive;
    calcMode = other.calcMode;
    periodMs = other.periodMs;
    return *this;
}

CFormulaSymbol::~CFormulaSymbol()
{
    ClearFormulas();
}

void CFormulaSymbol::StoreFormula(std::uint32_t key, const std::string& text)
{
    auto formula = std::make_unique<CFormula>(text);
    std::map<std::string, std::string> components;
    formula->GetSymbols(components);
    textsByType[key] = text;
    formulasByType[key] = std::move(formula);
    componentsByType[key] = std::move(components);
}

bool CFormulaSymbol::AddFormula(std::uint32_t key, const std::string& text)
{
    if (textsByType.count(key) != 0) {
        return false;
    }
    try {
        StoreFormula(key, text);
    } catch (const std::bad_alloc&) {
        RemoveFormula(key);
        return false;
    }
    return true;
}

bool CFormulaSymbol::RemoveFormula(std::uint32_t key)
{
    const bool hadText = textsByType.erase(key) != 0;
    const bool hadFormula = formulasByType.erase(key) != 0;
    const bool hadComponents = componentsByType.erase(key) != 0;
    return hadText && hadFormula && hadComponents;
}

void CFormulaSymbol::ClearFormulas()
{
    formulasByType.clear();
    componentsByType.clear();
    textsByType.clear();
}

std::string CFormulaSymbol::GetFormulaText(std::uint32_t key) const
{
    const auto it = textsByType.find(key);
    return it != textsByType.end() ? it->second : std::string();
}

void CFormulaSymbol::GetFormulaTypes(std::vector<std::uint32_t>& keys) const
{
    for (const auto& entry : textsByType) {
        keys.push_back(entry.first);
    }
}

void CFormulaSymbol::GetComponentSymbols(std::map<std::string, std::string>& out) const
{
    for (const auto& entry : componentsByType) {
        out.insert(entry.second.begin(), entry.second.end());
    }
}

const CFormula* CFormulaSymbol::GetFormula(std::uint32_t key) const
{
    const auto it = formulasByType.find(key);
    return it != formulasByType.end() ? it->second.get() : nullptr;
}

bool CFormulaSymbol::StoreResult(std::uint32_t bit, double value)
{
    // A result that is not a number or is infinite (a division by zero) is never published.
    if (!std::isfinite(value)) {
        return false;
    }
    if (IsSizeBit(bit)) {
        if (value <= -1.0 || value >= kAboveUInt32) {
            return false;
        }
        const auto size = static_cast<std::uint32_t>(value);
        if (bit == CTradeDataRecordDword::openInterestBit) {
            // The record's setter has no open-interest field; the spare size carries it.
            quote.m_spareSize = size;
            quote.m_fieldMask |= bit;
            return true;
        }
        quote.SetFieldByMask(bit, size, value);
    } else {
        quote.SetFieldByMask(bit, 0, value);
    }
    return (quote.m_fieldMask & bit) != 0;
}

bool CFormulaSymbol::ComputeFormula(std::uint32_t key, CFormula& formula, const CTradeDataRecordDword* q, bool execute)
{
    const bool noRecalc = calcMode != 0;
    if (formulaMode == 1) {
        const bool computed =
            q != nullptr ? formula.UpdateQuote(*q, execute, 0, true, noRecalc) : formula.UpdateFormula(true, 0, true);
        return computed && StoreResult(key, formula.GetResult());
    }
    bool stored = false;
    for (const std::int32_t code : kAllTypesCodeOrder) {
        const bool computed = q != nullptr ? formula.UpdateQuote(*q, execute, code, false, noRecalc)
                                           : formula.UpdateFormula(true, code, false);
        if (computed && StoreResult(GetFieldBit(code), formula.GetResult())) {
            stored = true;
        }
    }
    return stored;
}

bool CFormulaSymbol::FinishUpdate(bool stored, const COleDateTime& now)
{
    if (stored) {
        if (quote.m_symbol.empty()) {
            quote.m_symbol = tsSymbol;
        }
        quote.m_time = now;
        ++updateCount;
    }
    return stored;
}

bool CFormulaSymbol::ProcessQuote(const CTradeDataRecordDword& q, bool execute, const COleDateTime& now)
{
    quote.m_fieldMask = 0;
    quote.m_secondMask = 0;
    if (formulaActive == 0) {
        return false;
    }
    bool stored = false;
    for (const auto& [key, formula] : formulasByType) {
        const auto components = componentsByType.find(key);
        if (components == componentsByType.end() || components->second.count(q.m_symbol) == 0) {
            continue;
        }
        if (ComputeFormula(key, *formula, &q, execute)) {
            stored = true;
        }
    }
    return FinishUpdate(stored, now);
}

bool CFormulaSymbol::Recompute(CFormulaEngine& engine)
{
    elapsedMs += kRecalculateStepMs;
    quote.m_fieldMask = 0;
    quote.m_secondMask = 0;
    if (formulaActive == 0 || calcMode != 1 || elapsedMs < periodMs) {
        return false;
    }
    elapsedMs = 0;
    bool stored = false;
    for (const auto& [key, formula] : formulasByType) {
        if (ComputeFormula(key, *formula, nullptr, true)) {
            stored = true;
        }
    }
    return FinishUpdate(stored, engine.GetUtcNow());
}

void CFormulaSymbol::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

void CFormulaSymbol::Store(CArchive& ar)
{
    CSymbolConfig::Serialize(ar);
    ar << recordVersion;
    if (formulaMode == 1) {
        ar << static_cast<std::uint32_t>(textsByType.size());
        for (const auto& [key, text] : textsByType) {
            ar << key << text;
        }
    } else {
        ar << std::uint32_t{0};
    }
    ar << formulaMode << commonText << formulaActive << calcMode << periodMs;
}

void CFormulaSymbol::Load(CArchive& ar)
{
    CSymbolConfig::Serialize(ar);
    // The stored version only says which rows follow; this record is written in the current
    // form whatever it was read from.
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    ar >> version >> count;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t key = 0;
        std::string text;
        ar >> key >> text;
        StoreFormula(key, text);
    }
    ar >> formulaMode >> commonText;
    if (formulaMode == 0) {
        StoreFormula(kCommonFormulaKey, commonText);
    }
    if (version > 1) {
        ar >> formulaActive >> calcMode >> periodMs;
    }
}

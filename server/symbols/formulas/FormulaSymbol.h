#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/feed/records/TradeDataRecordDword.h"
#include "server/symbols/formulas/Formula.h"
#include "server/symbols/config/SymbolConfig.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CFormulaEngine;

// A composite ("calculated") symbol: a symbol configuration whose quote the server computes
// with formulas over other symbols' quotes, either one formula for all price types (mode 0,
// under kCommonFormulaKey) or one per price type (mode 1, keyed by the quote's mask bit).
class CFormulaSymbol : public CSymbolConfig {
public:
    static constexpr std::uint32_t kCommonFormulaKey = 0x80000;
    static constexpr std::uint32_t kCurrentRecordVersion = 2;
    // Each RecalculateAll of the engine counts as this many milliseconds.
    static constexpr std::uint32_t kRecalculateStepMs = 10;

    CFormulaSymbol();
    CFormulaSymbol(const CFormulaSymbol& other);
    // Configuration, formulas and calculation settings; the counters, the record version and
    // the quote stay as they are.
    CFormulaSymbol& operator=(const CFormulaSymbol& other);
    ~CFormulaSymbol() override;

    // False when the key already has a formula; otherwise compiles and stores it.
    bool AddFormula(std::uint32_t key, const std::string& text);
    // True when the key had a formula, which is then gone.
    bool RemoveFormula(std::uint32_t key);
    bool RemoveCommonFormula() { return RemoveFormula(kCommonFormulaKey); }
    void ClearFormulas();

    std::string GetFormulaText(std::uint32_t key) const;
    void GetFormulaTypes(std::vector<std::uint32_t>& keys) const;
    int GetFormulaCount() const { return static_cast<int>(textsByType.size()); }
    // Every symbol some formula refers to.
    void GetComponentSymbols(std::map<std::string, std::string>& out) const;

    // Feeds one quote of another symbol to the formulas that refer to it; with calcMode 0
    // they compute at once. True when the composite's quote changed (stamped `now`, UTC).
    bool ProcessQuote(const CTradeDataRecordDword& q, bool execute, const COleDateTime& now);
    // The timed computation (calcMode 1), called every 10 ms by the engine.
    bool Recompute(CFormulaEngine& engine);

    // The archive form: the symbol configuration, then the formula block of this composite.
    void Serialize(CArchive& ar);

    std::uint32_t elapsedMs = 0;
    std::uint32_t updateCount = 0;
    std::uint32_t calcMode = 1;
    std::uint32_t periodMs = 1000;
    std::uint32_t formulaActive = 1;
    std::uint32_t recordVersion = kCurrentRecordVersion;
    std::string commonText;
    std::uint32_t formulaMode = 0;
    CTradeDataRecordDword quote;

    const std::map<std::uint32_t, std::string>& GetTexts() const { return textsByType; }
    const CFormula* GetFormula(std::uint32_t key) const;

private:
    void StoreFormula(std::uint32_t key, const std::string& text);
    bool StoreResult(std::uint32_t bit, double value);
    bool ComputeFormula(std::uint32_t key, CFormula& formula, const CTradeDataRecordDword* q, bool execute);
    bool FinishUpdate(bool stored, const COleDateTime& now);
    void Store(CArchive& ar);
    void Load(CArchive& ar);

    std::map<std::uint32_t, std::map<std::string, std::string>> componentsByType;
    std::map<std::uint32_t, std::unique_ptr<CFormula>> formulasByType;
    std::map<std::uint32_t, std::string> textsByType;
};

#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/feed/records/TradeDataRecordDword.h"
#include "server/symbols/formulas/FormulaEngine.h"

#include <map>
#include <string>
#include <vector>

// What the formula tests share: the library they run against (a fake natively, the real
// ZorvCalc.dll in the Windows library test), a settable UTC clock, the document's collected
// quotes, and the message boxes shown.
namespace formulatest {

// Points the binding at the library of this test program; defined by FakeFormulaSetup.cpp or
// RealFormulaSetup.cpp.
void InstallFormulaLibrary();

// Fields of one incoming quote; a price of 0.0 is not sent.
struct SFields {
    double ask = 0.0;
    double bid = 0.0;
    double trade = 0.0;
    double previousClose = 0.0;
    std::uint32_t askSize = 0;
    std::uint32_t bidSize = 0;
};

// Collected quotes as the document keeps them, with the engine between them and the
// composites; every message box is recorded and answered with OK.
class CCompositeBench {
public:
    CCompositeBench();
    ~CCompositeBench();

    // The clock the engine stamps changed quotes with.
    COleDateTime now = COleDateTime(2024, 3, 5, 14, 30, 0);
    std::map<std::string, CTradeDataRecordDword> collected;
    std::vector<std::string> boxes;
    CFormulaEngine engine;

    CFormulaEngine::RecordLookup Lookup();
    // Applies the fields to the symbol's collected quote, as the transformation does, and
    // feeds the engine that one quote. Returns what ProcessQuotes returns.
    bool Receive(const std::string& symbol, const SFields& fields);
    bool Recalculate() { return engine.RecalculateAll(Lookup()); }

    // A composite added to the engine.
    CFormulaSymbol& AddCommon(const std::string& name, const std::string& text, std::uint32_t calcMode);
    CFormulaSymbol& AddPerType(const std::string& name, const std::map<std::uint32_t, std::string>& texts,
                               std::uint32_t calcMode);
};

}  // namespace formulatest

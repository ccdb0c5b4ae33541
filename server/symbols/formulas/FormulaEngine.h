#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/feed/records/TradeDataRecordDword.h"
#include "server/symbols/formulas/FormulaEntryPoints.h"
#include "server/symbols/formulas/FormulaSymbol.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CArchive;

// All composite symbols of the symbol set: which composites use which symbol, the quotes fed
// to them, the timed recomputation, the price callback the formula library calls, and the
// composite quotes changed since the document last took them. Main thread; ProcessQuotes and
// RecalculateAll hold the engine's lock.
class CFormulaEngine {
public:
    // The current quote record of a symbol, or null.
    using RecordLookup = std::function<CTradeDataRecordDword*(const std::string& symbol)>;
    // The current UTC time, stamped on changed composite quotes.
    using UtcClock = std::function<COleDateTime()>;

    // Becomes the engine the price callback asks. Without a clock, the system's is used.
    explicit CFormulaEngine(UtcClock clock = UtcClock());
    virtual ~CFormulaEngine();

    CFormulaEngine(const CFormulaEngine&) = delete;
    CFormulaEngine& operator=(const CFormulaEngine&) = delete;

    // The engine owns the composite from here on; false (and the composite is freed) when a
    // composite of that name exists.
    bool AddSymbol(std::unique_ptr<CFormulaSymbol> symbol);
    // As AddSymbol, with the name at `position` of the display order (appended past the end).
    bool InsertSymbol(std::unique_ptr<CFormulaSymbol> symbol, int position);
    // Replaces the composite of the same name, keeping its place; false when there is none.
    bool ReplaceSymbol(std::unique_ptr<CFormulaSymbol> symbol);
    bool RemoveSymbol(const CFormulaSymbol* symbol);
    bool RemoveSymbolByName(const std::string& name);
    void RemoveAllSymbols();

    bool LookupSymbol(const std::string& name, CFormulaSymbol*& out) const;
    bool IsNameFree(const std::string& name) const;
    bool IsUsedByFormulas(const std::string& symbol) const;
    // Appends the names of the composites that refer to the symbol.
    void GetDependentSymbols(const std::string& symbol, std::vector<std::string>* out) const;
    int GetSymbolCount() const { return static_cast<int>(symbols.size()); }

    // Rows of the composite view, in display order.
    std::optional<std::string> GetSymbolNameAt(int index) const;
    const CTradeDataRecordDword* GetQuoteAt(int index, std::uint32_t& updateCount) const;
    std::uint32_t IsActiveAt(int index) const;
    // The display order; the document sorts it.
    std::vector<std::string>& GetNames() { return names; }

    // Feeds each quote to the composites that refer to its symbol; their changed quotes go
    // to the records. True when any did.
    bool ProcessQuotes(const CTradeDataRecordDword* quotes, std::size_t count, RecordLookup lookup);
    bool ProcessQuotes(const std::vector<CTradeDataRecordDword>& quotes, RecordLookup lookup);
    // The timed recomputation; the caller calls it every 10 ms. True when any composite
    // changed.
    bool RecalculateAll(RecordLookup lookup);
    // Changed composite quotes, oldest first; the document empties it when it publishes.
    std::vector<CTradeDataRecordDword>& GetRecords() { return records; }

    // The price callback handed to every formula: the value of one field of a symbol's
    // current quote. -2 when the symbol has no quote, -3 when the field has no value.
    static std::int32_t FORMULA_STDCALL GetPrice(const char* symbol, double* value, std::int32_t fieldCode,
                                                 std::int32_t userValue);

    using SymbolList = std::vector<std::unique_ptr<CFormulaSymbol>>;

    // The formula block of the symbol-set file; loading adds to the composites present.
    void Serialize(CArchive& ar);
    // Reads a formula block into `read` without touching any engine, so a reader can check the
    // whole file before it replaces what it holds. A short or damaged block throws
    // CArchiveException with the composites read before the damage in `read`.
    static void ReadBlock(CArchive& ar, SymbolList& read);

    COleDateTime GetUtcNow() const;

private:
    void AddAll(SymbolList& read);
    void AddDependants(CFormulaSymbol* symbol);
    void RemoveDependants(CFormulaSymbol* symbol);
    const CFormulaSymbol* SymbolAt(int index) const;
    std::int32_t AnswerPrice(const char* symbol, double* value, std::int32_t fieldCode, std::int32_t userValue) const;

    static CFormulaEngine* s_current;

    UtcClock clock;
    RecordLookup recordLookup;
    mutable std::recursive_mutex lock;
    std::map<std::string, std::vector<CFormulaSymbol*>> dependants;
    std::map<std::string, std::unique_ptr<CFormulaSymbol>> symbols;
    std::vector<std::string> names;
    std::vector<CTradeDataRecordDword> records;
};

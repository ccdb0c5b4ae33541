#pragma once

#include "server/symbols/formulas/FormulaEntryPoints.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class CFormulaDll;
class CTradeDataRecordDword;

// One formula of a composite symbol: its text, its object in the formula library, and the
// last value of every field of another symbol it refers to. The references are found once,
// when the text is compiled, by evaluating it with a callback that records what is asked for.
class CFormula {
public:
    struct SLastPrice {
        double value = 0.0;
        std::uint32_t updated = 0;  // 1 once a quote has supplied the value
    };

    // Keyed by symbol + "." + field keyword.
    using ReferenceMap = std::map<std::string, SLastPrice>;

    explicit CFormula(const std::string& text);
    virtual ~CFormula();

    CFormula(const CFormula&) = delete;
    CFormula& operator=(const CFormula&) = delete;

    // Replaces the compiled form: finds the references, then keeps a library object for
    // evaluation. A text the library refuses is kept, traced, and never evaluates.
    void CompileFormula(const std::string& text);
    // Forgets the references and frees the library object.
    void ResetFormula();

    // Every symbol the formula refers to, as key and value.
    void GetSymbols(std::map<std::string, std::string>& out) const;

    // Takes the quote's fields into the references of its symbol; when any was taken and
    // noRecalc is false, computes (UpdateFormula).
    bool UpdateQuote(const CTradeDataRecordDword& quote, bool execute, std::int32_t fieldCode, bool allTypes,
                     bool noRecalc);
    // Computes when every relevant reference has a value (all of them with allTypes, else
    // those of fieldCode's keyword); the library asks the formula engine for the values, with
    // fieldCode as the user value. True when `result` holds a new value.
    bool UpdateFormula(bool execute, std::int32_t fieldCode, bool allTypes);

    const std::string& GetText() const { return text; }
    double GetResult() const { return result; }
    const std::string& GetErrors() const { return errors; }
    const ReferenceMap& GetReferences() const { return references; }
    bool IsCompiled() const { return library != nullptr && handle != 0; }

private:
    static std::int32_t FORMULA_STDCALL GetPrice1(const char* symbol, double* value, std::int32_t fieldCode,
                                                  std::int32_t userValue);
    static std::int32_t FORMULA_STDCALL GetPrice(const char* symbol, double* value, std::int32_t fieldCode,
                                                 std::int32_t userValue);

    void CollectReferences(const std::string& text);
    void RecordReference(const std::string& symbol, std::int32_t fieldCode);
    void ReleaseLibrary();
    bool IsReady(std::int32_t fieldCode, bool allTypes) const;
    void TraceCallback(const char* method, const void* callback, const char* symbol, std::int32_t fieldCode,
                       std::int32_t userValue) const;

    std::string instanceName;
    PFNFORMULAPRICE priceCallback = nullptr;
    mutable std::recursive_mutex lock;
    std::unique_ptr<CFormulaDll> library;
    std::int32_t handle = 0;
    std::string errors;
    std::string text;
    double result = 0.0;
    ReferenceMap references;
};

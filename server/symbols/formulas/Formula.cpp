#include "server/symbols/formulas/Formula.h"

#include "server/feed/logging/LogTrace.h"
#include "server/feed/records/TradeDataRecordDword.h"
#include "server/symbols/formulas/FormulaDll.h"
#include "server/symbols/formulas/FormulaEngine.h"
#include "server/symbols/formulas/FormulaFields.h"
#include "server/symbols/formulas/FormulaTraceText.h"

namespace {

// The library's callbacks carry no object: the formula being compiled or evaluated on this
// thread is named here for the duration of the library call.
thread_local CFormula* t_collecting = nullptr;
thread_local CFormula* t_evaluating = nullptr;

class CCurrentFormula {
public:
    CCurrentFormula(CFormula*& slot, CFormula* formula) : m_slot(slot), m_previous(slot) { slot = formula; }
    ~CCurrentFormula() { m_slot = m_previous; }
    CCurrentFormula(const CCurrentFormula&) = delete;
    CCurrentFormula& operator=(const CCurrentFormula&) = delete;

private:
    CFormula*& m_slot;
    CFormula* m_previous;
};

// Every value a reference has while the references are being collected.
constexpr double kTrialValue = 2.34;

// The fields a quote can supply to references, with their keywords' bits.
constexpr std::uint32_t kQuoteFields[] = {2, 4, 8, 16, 32, 256, 1024, 2048, 4096, 8192, 16384, 32768};

// The value of one field of a quote; false when the quote has none (a price whose base is 0).
bool ReadField(const CTradeDataRecordDword& q, std::uint32_t bit, double& value)
{
    std::int32_t mantissa = 0;
    std::uint32_t base = q.m_tradeBase;
    switch (bit) {
    case 2: value = q.m_askSize; return true;
    case 4: value = q.m_bidSize; return true;
    case 8: value = q.m_spareSize; return true;
    case 16: value = q.m_sessionVolume; return true;
    case 32: value = q.m_tradeVolume; return true;
    case 256: mantissa = q.m_previousClose; break;
    case 1024: mantissa = q.m_open; break;
    case 2048: mantissa = q.m_low; break;
    case 4096: mantissa = q.m_high; break;
    case 32768: mantissa = q.m_tradePrice; break;
    case 8192: mantissa = q.m_ask; base = q.m_askBidBase; break;
    case 16384: mantissa = q.m_bid; base = q.m_askBidBase; break;
    default: return false;
    }
    if (base == 0) {
        return false;
    }
    value = static_cast<double>(mantissa) / static_cast<double>(base);
    return true;
}

std::string KeywordOfKey(const std::string& key)
{
    const std::size_t point = key.rfind('.');
    return point == std::string::npos ? std::string() : key.substr(point + 1);
}

}  // namespace

CFormula::CFormula(const std::string& formulaText) : instanceName("0x" + FormulaHex(static_cast<const void*>(this)))
{
    CompileFormula(formulaText);
}

CFormula::~CFormula()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    ResetFormula();
}

void CFormula::CompileFormula(const std::string& formulaText)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    // A formula compiled before keeps nothing of its old text.
    ResetFormula();
    // The evaluating binding is made first, so the library stays loaded while the trial
    // binding that collects the references comes and goes.
    bool ok = false;
    library = std::make_unique<CFormulaDll>(ok);
    CollectReferences(formulaText);
    if (ok && !library->SetFormula(handle, formulaText.c_str(), errors, GetPrice)) {
        LogTrace("CFormula", "CFormula", errors.c_str());
    }
    text = formulaText;
}

void CFormula::CollectReferences(const std::string& formulaText)
{
    bool ok = false;
    CFormulaDll trial(ok);
    if (!ok) {
        return;
    }
    std::int32_t trialHandle = 0;
    if (!trial.SetFormula(trialHandle, formulaText.c_str(), errors, GetPrice1)) {
        LogTrace("CFormula", "CFormula", errors.c_str());
        return;
    }
    double ignored = 0.0;
    {
        CCurrentFormula current(t_collecting, this);
        if (!trial.Execute(trialHandle, ignored, errors, 0)) {
            LogTrace("CFormula", "CFormula", errors.c_str());
        }
    }
    std::string clearErrors;
    trial.ClearFormula(trialHandle, clearErrors);
}

void CFormula::ResetFormula()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    references.clear();
    ReleaseLibrary();
}

void CFormula::ReleaseLibrary()
{
    if (library && handle != 0) {
        std::string clearErrors;
        library->ClearFormula(handle, clearErrors);
    }
    library.reset();
    handle = 0;
}

void CFormula::RecordReference(const std::string& symbol, std::int32_t fieldCode)
{
    if (fieldCode == kFieldCodeDefault) {
        // A symbol without a field stands for whichever field is being computed: it needs
        // every field a quote can bring.
        for (std::int32_t code = 0; code < kFieldCodeCount; ++code) {
            references.try_emplace(symbol + "." + GetFieldKeyword(code));
        }
        return;
    }
    if (IsReferableField(fieldCode)) {
        references.try_emplace(symbol + "." + GetFieldKeyword(fieldCode));
    }
}

void CFormula::GetSymbols(std::map<std::string, std::string>& out) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    for (const auto& entry : references) {
        const std::size_t point = entry.first.rfind('.');
        const std::string symbol = point == std::string::npos ? std::string() : entry.first.substr(0, point);
        if (!symbol.empty()) {
            out[symbol] = symbol;
        }
    }
}

bool CFormula::UpdateQuote(const CTradeDataRecordDword& quote, bool execute, std::int32_t fieldCode, bool allTypes,
                           bool noRecalc)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    bool taken = false;
    for (const std::uint32_t bit : kQuoteFields) {
        double value = 0.0;
        if ((quote.m_fieldMask & bit) == 0 || !ReadField(quote, bit, value)) {
            continue;
        }
        const auto it = references.find(quote.m_symbol + "." + GetBitKeyword(bit));
        if (it != references.end()) {
            it->second.value = value;
            it->second.updated = 1;
            taken = true;
        }
    }
    return taken && !noRecalc && UpdateFormula(execute, fieldCode, allTypes);
}

bool CFormula::IsReady(std::int32_t fieldCode, bool allTypes) const
{
    const std::string keyword = allTypes ? std::string() : GetFieldKeyword(fieldCode);
    for (const auto& entry : references) {
        const bool relevant = allTypes || KeywordOfKey(entry.first) == keyword;
        if (relevant && entry.second.updated == 0) {
            return false;
        }
    }
    return true;
}

bool CFormula::UpdateFormula(bool execute, std::int32_t fieldCode, bool allTypes)
{
    if (!IsReady(fieldCode, allTypes)) {
        return false;
    }
    result = 0.0;
    if (!execute || !IsCompiled()) {
        return false;
    }
    priceCallback = &CFormulaEngine::GetPrice;
    CCurrentFormula current(t_evaluating, this);
    if (library->Execute(handle, result, errors, fieldCode)) {
        return true;
    }
    LogTrace("CFormula", "UpdateFormula", (text + " : " + errors).c_str());
    return false;
}

void CFormula::TraceCallback(const char* method, const void* callback, const char* symbol, std::int32_t fieldCode,
                             std::int32_t userValue) const
{
    const std::string className = "CFormula:" + instanceName;
    const std::string message = " Callback address: 0x" + FormulaHex(callback) + " Symbol " + symbol +
                                " Field type: 0x" + FormulaHex(fieldCode) + " userValue: 0x" + FormulaHex(userValue);
    LogTrace(className.c_str(), method, message.c_str());
}

std::int32_t FORMULA_STDCALL CFormula::GetPrice1(const char* symbol, double* value, std::int32_t fieldCode,
                                                 std::int32_t userValue)
{
    CFormula* formula = t_collecting;
    const char* name = symbol != nullptr ? symbol : "";
    if (formula != nullptr) {
        formula->TraceCallback("GetPrice1", reinterpret_cast<const void*>(&GetPrice1), name, fieldCode, userValue);
        formula->RecordReference(name, fieldCode);
    }
    if (value != nullptr) {
        *value = kTrialValue;
    }
    if (formula != nullptr) {
        LogTrace(("CFormula:" + formula->instanceName).c_str(), "GetPrice1", " Return value: 0x0");
    }
    return 0;
}

std::int32_t FORMULA_STDCALL CFormula::GetPrice(const char* symbol, double* value, std::int32_t fieldCode,
                                                std::int32_t userValue)
{
    CFormula* formula = t_evaluating;
    if (formula == nullptr) {
        return 0;
    }
    formula->TraceCallback("GetPrice", reinterpret_cast<const void*>(&GetPrice), symbol != nullptr ? symbol : "",
                           fieldCode, userValue);
    const std::int32_t answer =
        formula->priceCallback != nullptr ? formula->priceCallback(symbol, value, fieldCode, userValue) : 0;
    LogTrace(("CFormula:" + formula->instanceName).c_str(), "GetPrice", (" Return value: 0x" + FormulaHex(answer)).c_str());
    return answer;
}

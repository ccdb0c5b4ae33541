#include "server/symbols/formulas/FormulaEngine.h"

#include "framework/afx/Archive.h"
#include "server/feed/logging/LogTrace.h"
#include "server/symbols/formulas/FormulaTraceText.h"

#include <algorithm>
#include <chrono>

CFormulaEngine* CFormulaEngine::s_current = nullptr;

namespace {

constexpr double kUnixEpochOleDays = 25569.0;
constexpr double kMillisecondsPerDay = 86400000.0;

COleDateTime SystemUtcNow()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    return COleDateTime(kUnixEpochOleDays + static_cast<double>(ms) / kMillisecondsPerDay);
}

// A price: its signed mantissa over its base; no value while the base is 0.
bool PriceOf(std::int32_t mantissa, std::uint32_t base, double& value)
{
    if (base == 0) {
        return false;
    }
    value = static_cast<double>(mantissa) / static_cast<double>(base);
    return true;
}

}  // namespace

CFormulaEngine::CFormulaEngine(UtcClock utcClock) : clock(utcClock ? std::move(utcClock) : UtcClock(SystemUtcNow))
{
    records.reserve(1000);
    s_current = this;
}

CFormulaEngine::~CFormulaEngine()
{
    RemoveAllSymbols();
    if (s_current == this) {
        s_current = nullptr;
    }
}

COleDateTime CFormulaEngine::GetUtcNow() const
{
    return clock();
}

bool CFormulaEngine::AddSymbol(std::unique_ptr<CFormulaSymbol> symbol)
{
    return InsertSymbol(std::move(symbol), static_cast<int>(names.size()));
}

bool CFormulaEngine::InsertSymbol(std::unique_ptr<CFormulaSymbol> symbol, int position)
{
    if (!symbol || symbols.count(symbol->tsSymbol) != 0) {
        return false;
    }
    CFormulaSymbol* added = symbol.get();
    const std::string name = added->tsSymbol;
    symbols.emplace(name, std::move(symbol));
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(position, 0)), names.size());
    names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), name);
    AddDependants(added);
    return true;
}

bool CFormulaEngine::ReplaceSymbol(std::unique_ptr<CFormulaSymbol> symbol)
{
    if (!symbol || symbols.count(symbol->tsSymbol) == 0) {
        return false;
    }
    const std::string name = symbol->tsSymbol;
    const auto listed = std::find(names.begin(), names.end(), name);
    const bool wasListed = listed != names.end();
    const int position = static_cast<int>(listed - names.begin());
    RemoveSymbolByName(name);
    return wasListed ? InsertSymbol(std::move(symbol), position) : AddSymbol(std::move(symbol));
}

bool CFormulaEngine::RemoveSymbol(const CFormulaSymbol* symbol)
{
    return symbol != nullptr && RemoveSymbolByName(symbol->tsSymbol);
}

bool CFormulaEngine::RemoveSymbolByName(const std::string& name)
{
    const auto it = symbols.find(name);
    if (it == symbols.end()) {
        return false;
    }
    RemoveDependants(it->second.get());
    const auto listed = std::find(names.begin(), names.end(), name);
    if (listed != names.end()) {
        names.erase(listed);
    }
    symbols.erase(it);
    return true;
}

void CFormulaEngine::RemoveAllSymbols()
{
    while (!symbols.empty()) {
        RemoveSymbolByName(symbols.begin()->first);
    }
}

void CFormulaEngine::AddDependants(CFormulaSymbol* symbol)
{
    std::map<std::string, std::string> components;
    symbol->GetComponentSymbols(components);
    for (const auto& entry : components) {
        dependants[entry.first].push_back(symbol);
    }
}

void CFormulaEngine::RemoveDependants(CFormulaSymbol* symbol)
{
    // Every array is searched, not only those of the composite's current components: its
    // formulas may have changed since it was added, and no pointer to it may outlive it.
    for (auto it = dependants.begin(); it != dependants.end();) {
        std::vector<CFormulaSymbol*>& users = it->second;
        const auto found = std::find(users.begin(), users.end(), symbol);
        if (found != users.end()) {
            users.erase(found);
        }
        it = users.empty() ? dependants.erase(it) : std::next(it);
    }
}

bool CFormulaEngine::LookupSymbol(const std::string& name, CFormulaSymbol*& out) const
{
    const auto it = symbols.find(name);
    if (it == symbols.end()) {
        return false;
    }
    out = it->second.get();
    return true;
}

bool CFormulaEngine::IsNameFree(const std::string& name) const
{
    return symbols.count(name) == 0;
}

bool CFormulaEngine::IsUsedByFormulas(const std::string& symbol) const
{
    return dependants.count(symbol) != 0;
}

void CFormulaEngine::GetDependentSymbols(const std::string& symbol, std::vector<std::string>* out) const
{
    const auto it = dependants.find(symbol);
    if (out == nullptr || it == dependants.end()) {
        return;
    }
    for (const CFormulaSymbol* user : it->second) {
        out->push_back(user->tsSymbol);
    }
}

const CFormulaSymbol* CFormulaEngine::SymbolAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
        return nullptr;
    }
    const auto it = symbols.find(names[static_cast<std::size_t>(index)]);
    return it != symbols.end() ? it->second.get() : nullptr;
}

std::optional<std::string> CFormulaEngine::GetSymbolNameAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
        return std::nullopt;
    }
    return names[static_cast<std::size_t>(index)];
}

const CTradeDataRecordDword* CFormulaEngine::GetQuoteAt(int index, std::uint32_t& updateCount) const
{
    const CFormulaSymbol* symbol = SymbolAt(index);
    if (symbol == nullptr) {
        return nullptr;
    }
    updateCount = symbol->updateCount;
    return &symbol->quote;
}

std::uint32_t CFormulaEngine::IsActiveAt(int index) const
{
    const CFormulaSymbol* symbol = SymbolAt(index);
    return symbol != nullptr ? symbol->formulaActive : 0;
}

bool CFormulaEngine::ProcessQuotes(const CTradeDataRecordDword* quotes, std::size_t count, RecordLookup lookup)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    recordLookup = std::move(lookup);
    const COleDateTime now = GetUtcNow();
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i) {
        const auto it = dependants.find(quotes[i].m_symbol);
        if (it == dependants.end()) {
            continue;
        }
        for (CFormulaSymbol* symbol : it->second) {
            if (symbol->ProcessQuote(quotes[i], true, now)) {
                records.push_back(symbol->quote);
                changed = true;
            }
        }
    }
    return changed;
}

bool CFormulaEngine::ProcessQuotes(const std::vector<CTradeDataRecordDword>& quotes, RecordLookup lookup)
{
    return ProcessQuotes(quotes.data(), quotes.size(), std::move(lookup));
}

bool CFormulaEngine::RecalculateAll(RecordLookup lookup)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    recordLookup = std::move(lookup);
    bool changed = false;
    for (const auto& entry : symbols) {
        if (entry.second->Recompute(*this)) {
            records.push_back(entry.second->quote);
            changed = true;
        }
    }
    return changed;
}

std::int32_t FORMULA_STDCALL CFormulaEngine::GetPrice(const char* symbol, double* value, std::int32_t fieldCode,
                                                      std::int32_t userValue)
{
    const std::string name = symbol != nullptr ? symbol : "";
    LogTrace("CFormulaEngine", "GetPrice",
             (" Callback address: 0x" + FormulaFunctionHex(&GetPrice) + " Symbol " + name + " Field type: 0x" +
              FormulaHex(fieldCode) + " userValue: 0x" + FormulaHex(userValue))
                 .c_str());
    const std::int32_t answer =
        s_current != nullptr && s_current->recordLookup ? s_current->AnswerPrice(symbol, value, fieldCode, userValue) : 0;
    LogTrace("CFormulaEngine", "GetPrice", (" Return value: 0x" + FormulaHex(answer)).c_str());
    return answer;
}

std::int32_t CFormulaEngine::AnswerPrice(const char* symbol, double* value, std::int32_t fieldCode,
                                         std::int32_t userValue) const
{
    const CTradeDataRecordDword* record = symbol != nullptr ? recordLookup(symbol) : nullptr;
    if (record == nullptr) {
        return -2;
    }
    const std::int32_t code = fieldCode == -1 ? userValue : fieldCode;
    double answer = 0.0;
    bool known = true;
    switch (code) {
    case 0: known = PriceOf(record->m_ask, record->m_askBidBase, answer); break;
    case 1: known = PriceOf(record->m_bid, record->m_askBidBase, answer); break;
    case 2: known = PriceOf(record->m_tradePrice, record->m_tradeBase, answer); break;
    case 3: answer = record->m_spareSize; break;
    case 4: known = PriceOf(record->m_previousClose, record->m_tradeBase, answer); break;
    case 5: known = PriceOf(record->m_open, record->m_tradeBase, answer); break;
    case 6: known = PriceOf(record->m_high, record->m_tradeBase, answer); break;
    case 7: known = PriceOf(record->m_low, record->m_tradeBase, answer); break;
    case 8: answer = record->m_sessionVolume; break;
    case 9: answer = record->m_tradeVolume; break;
    case 10: answer = record->m_askSize; break;
    case 11: answer = record->m_bidSize; break;
    default: return 0;  // no field of this code: the value stays as it is
    }
    if (!known) {
        return -3;
    }
    if (value != nullptr) {
        *value = answer;
    }
    return 0;
}

void CFormulaEngine::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::uint32_t>(symbols.size());
        for (const auto& entry : symbols) {
            entry.second->Serialize(ar);
        }
        return;
    }
    SymbolList read;
    try {
        ReadBlock(ar, read);
    } catch (const CArchiveException&) {
        // A damaged block keeps the composites read before the damage.
        AddAll(read);
        throw;
    }
    AddAll(read);
}

void CFormulaEngine::ReadBlock(CArchive& ar, SymbolList& read)
{
    std::uint32_t count = 0;
    ar >> count;
    // Every record takes bytes, so a damaged count ends at the first short read instead of
    // allocating for it.
    for (std::uint32_t i = 0; i < count; ++i) {
        auto symbol = std::make_unique<CFormulaSymbol>();
        symbol->Serialize(ar);
        read.push_back(std::move(symbol));
    }
}

void CFormulaEngine::AddAll(SymbolList& read)
{
    for (auto& symbol : read) {
        AddSymbol(std::move(symbol));
    }
    read.clear();
}

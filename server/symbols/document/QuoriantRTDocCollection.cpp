// The document's collection list: entries of the symbols being collected, the no-data check
// and the formula run with its price callback.
#include "server/symbols/document/QuoriantRTDoc.h"

#include "framework/afx/OleDateTimeSpan.h"
#include "server/symbols/document/RequestKey.h"

#include <iterator>
#include <utility>

namespace {

std::uint32_t WeekdayFlag(const SReconnectInfo& rule, int dayOfWeek)
{
    switch (dayOfWeek) {
    case 1: return rule.sunday;
    case 2: return rule.monday;
    case 3: return rule.tuesday;
    case 4: return rule.wednesday;
    case 5: return rule.thursday;
    case 6: return rule.friday;
    case 7: return rule.saturday;
    default: return 0;
    }
}

// The time of day of `time` on the date of `day`; invalid when either is.
COleDateTime OnDay(const COleDateTime& day, const COleDateTime& time)
{
    COleDateTime result;
    if (!day.IsValid() || !time.IsValid() ||
        result.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), time.GetHour(), time.GetMinute(),
                           time.GetSecond()) != 0) {
        result.SetStatus(COleDateTime::invalid);
    }
    return result;
}

bool InWindow(SReconnectInfo& rule, const COleDateTime& localNow)
{
    rule.fromTime = OnDay(localNow, rule.fromTime);
    rule.toTime = OnDay(localNow, rule.toTime);
    return rule.fromTime.IsValid() && rule.toTime.IsValid() && rule.fromTime <= localNow &&
           localNow <= rule.toTime && WeekdayFlag(rule, localNow.GetDayOfWeek()) != 0;
}

}  // namespace

bool CQuoriantRTDoc::RequestSymbol(CSymbolConfig config, int& done)
{
    done = 1;
    if (m_busy != 0) {
        return false;
    }
    CBusyScope busy(m_busy);
    if (IsSymbolCollected(config)) {
        return false;
    }
    CExecutingRealTimeRequest entry;
    config.quoteCount = 0;
    entry.symbols.Add(config);
    CTradeDataRecordDword quote;
    quote.m_symbol = config.tsSymbol;
    quote.m_time = m_services.utcNow();
    entry.nameIndex[config.tsSymbol] = quote;
    entry.key = BuildRequestKey(config);
    m_collection.push_back(std::move(entry));
    m_collectionIndex.Added(std::prev(m_collection.end()));
    return true;
}

int CQuoriantRTDoc::SymbolStarted(CSymbolConfig config, int& done)
{
    done = 1;
    CBusyScope busy(m_busy);
    const std::string key = BuildRequestKey(config);
    if (TraceOn()) {
        WriteToLog("unrequest.txt", key);
    }
    if (IsSymbolCollected(config)) {
        if (TraceOn()) {
            WriteToLog("unrequest.txt", key + " Symbol started");
        }
        // Two symbols may share one contract: only the entry of this symbol is released.
        ReleaseEntries(key, &config.tsSymbol, true);
    }
    return 0;
}

int CQuoriantRTDoc::RequestAnswered(const std::string& symbol, const std::string& localSymbol, int /*spare*/,
                                    const std::string& secType, const std::string& expiry,
                                    const std::string& exchange, const std::string& currency, double strike,
                                    const std::string& right)
{
    CBusyScope busy(m_busy);
    ReleaseEntries(BuildRequestKey(symbol, secType, expiry, exchange, currency, strike, right, localSymbol), nullptr,
                   false);
    return 0;
}

void CQuoriantRTDoc::ReleaseEntries(const std::string& key, const std::string* name, bool firstOnly)
{
    // A copy: releasing an entry changes the index's list.
    const CCollectionIndex::Entries withKey = m_collectionIndex.WithKey(key);
    for (const CCollectionIndex::Entry entry : withKey) {
        if (name != nullptr && entry->FindQuote(*name) == nullptr) {
            continue;
        }
        m_collectionIndex.Removed(entry);
        m_collection.erase(entry);
        if (firstOnly) {
            return;
        }
    }
}

bool CQuoriantRTDoc::IsSymbolCollected(const std::string& tsSymbol, const std::string& /*vendorSymbol*/,
                                       const std::string& /*localSymbol*/, std::uint32_t /*exchangeId*/,
                                       const std::string& /*secType*/, const std::string& /*expiry*/,
                                       const std::string& /*exchange*/, const std::string& /*currency*/,
                                       double /*strike*/, const std::string& /*right*/) const
{
    return !m_collectionIndex.Holding(tsSymbol).empty();
}

bool CQuoriantRTDoc::IsSymbolCollected(const CSymbolConfig& c) const
{
    const Contract& k = c.contract;
    return IsSymbolCollected(c.tsSymbol, c.vendorSymbol, k.localSymbol, c.exchangeId, k.secType, k.expiry, k.exchange,
                             k.currency, k.strike, k.right);
}

bool CQuoriantRTDoc::GetCollectedQuote(const CSymbolConfig* config, CTradeDataRecordDword& out,
                                       int& quoteCount) const
{
    if (config == nullptr) {
        return false;
    }
    // A symbol that is not collected needs no key: the quotes view asks for every row.
    if (!IsSymbolCollected(*config)) {
        return false;
    }
    for (const CCollectionIndex::Entry entry : m_collectionIndex.WithKey(BuildRequestKey(*config))) {
        if (const CTradeDataRecordDword* quote = entry->FindQuote(config->tsSymbol)) {
            out = *quote;
            quoteCount = entry->symbols.empty() ? 0 : static_cast<int>(entry->symbols[0].quoteCount);
            return true;
        }
    }
    return false;
}

bool CQuoriantRTDoc::GetQuoteRow(int row, CTradeDataRecordDword& out, int& quoteCount) const
{
    if (row < 0 || row >= GetSymbolCount()) {
        return false;
    }
    const CSymbolConfig& config = m_symbols[static_cast<std::size_t>(row)];
    out.m_symbol = config.tsSymbol;
    GetCollectedQuote(&config, out, quoteCount);
    return true;
}

CSymbolConfigArray* CQuoriantRTDoc::CheckSchedules(CSymbolConfigArray*& out)
{
    if (m_busy == 0) {
        const COleDateTime utcNow = m_services.utcNow();
        const COleDateTime localNow = m_services.localNow();
        for (CExecutingRealTimeRequest& entry : m_collection) {
            for (CSymbolConfig& config : entry.symbols) {
                const CTradeDataRecordDword* quote = entry.FindQuote(config.tsSymbol);
                if (quote == nullptr || config.reconnect.enabled == 0 || !localNow.IsValid() ||
                    !InWindow(config.reconnect, localNow) || !quote->m_time.IsValid()) {
                    continue;
                }
                const COleDateTimeSpan silence(static_cast<double>(config.reconnect.minutes) / 1440.0);
                if (quote->m_time + silence < utcNow) {
                    m_reconnectCandidates.Add(config);
                }
            }
        }
    }
    out = m_reconnectCandidates.empty() ? nullptr : &m_reconnectCandidates;
    return out;
}

void CQuoriantRTDoc::RunFormulaEngine(RecordArray*& out)
{
    if (!IsCollecting()) {
        return;
    }
    if (m_formulaEngine.RecalculateAll([this](const std::string& name) { return GetQuoteByName(name); })) {
        out = &m_formulaEngine.GetRecords();
    }
}

CTradeDataRecordDword* CQuoriantRTDoc::GetQuoteByName(const std::string& name)
{
    const int position = m_nameIndex.Find(name);
    if (position < 0 || m_collectionIndex.Holding(name).empty()) {
        return nullptr;
    }
    CTradeDataRecordDword* found = nullptr;
    for (const CCollectionIndex::Entry entry :
         m_collectionIndex.WithKey(BuildRequestKey(m_symbols[static_cast<std::size_t>(position)]))) {
        if (CTradeDataRecordDword* quote = entry->FindQuote(name)) {
            found = quote;
        }
    }
    return found;
}

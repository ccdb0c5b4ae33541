// Subscribing and cancelling symbols: the started symbols, the advise and unadvise lists, the
// answered-request queue, single symbols from the quotes view and the no-data check.
//
// The lists are worked off in one ordered step per tick (timers 16, 19, 20 and 21): first the
// answered requests go to the document, then the unadvise list goes to the feed, then the advise
// list. A symbol that is on both lists (a re-request) is thus cancelled before it is subscribed
// again, and no list waits for another that waits for it.
#include "server/app/engine/CollectionEngine.h"

#include "server/app/engine/EngineFrame.h"
#include "server/app/engine/EngineTimerIds.h"
#include "server/app/engine/EngineTimers.h"
#include "server/app/engine/FeedControl.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <algorithm>

using namespace engine_timers;

bool CCollectionEngine::Lists(const CSymbolConfigArray& list, const CSymbolConfig& symbol)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const CSymbolConfig& listed) { return listed.tsSymbol == symbol.tsSymbol; });
}

bool CCollectionEngine::Append(CSymbolConfigArray& list, const CSymbolConfig& symbol)
{
    if (Lists(list, symbol) || list.size() >= kMaxListed) {
        return false;
    }
    list.push_back(symbol);
    return true;
}

void CCollectionEngine::ReleaseFrom(const CSymbolConfigArray& symbols, std::size_t first)
{
    CQuoriantRTDoc* doc = Document();
    if (doc == nullptr) {
        return;
    }
    for (std::size_t i = first; i < symbols.size(); ++i) {
        int done = 0;
        doc->SymbolStarted(symbols[i], done);
    }
}

bool CCollectionEngine::AttachFilterLibrary(CSymbolConfig& symbol)
{
    for (const CDataDll& library : m_filterLibraries) {
        if (library.path == symbol.dataFilter.path && library.hModule != nullptr && library.pfnDoFilter != nullptr) {
            symbol.dataFilter = library;
            return true;
        }
    }
    return false;
}

// Takes the symbol's collection template (and its loaded filter library) and stores the
// symbol so in the document. Not found when either is missing or the document refused it; a
// template that matched without its filter library is told apart, so the user learns which
// library is missing.
CCollectionEngine::ELookup CCollectionEngine::FindTemplate(CSymbolConfig& symbol)
{
    CQuoriantRTDoc* doc = Document();
    auto& templates = doc->GetTemplates();
    ELookup result = ELookup::noTemplate;
    for (int i = 0; i < templates.GetCount(); ++i) {
        if (templates[i].name != symbol.templateName) {
            continue;
        }
        symbol.collectionTemplate = templates[i];
        if (symbol.useDataFilter != 0 && !AttachFilterLibrary(symbol)) {
            result = ELookup::noFilterLibrary;
            continue;
        }
        if (doc->UpdateSymbol(symbol.tsSymbol, symbol)) {
            return ELookup::found;
        }
    }
    return result;
}

void CCollectionEngine::AdviseStartedSymbols()
{
    CQuoriantRTDoc* doc = Document();
    if (!IsConnected() || !IsFeedOpened() || doc == nullptr || m_inLists) {
        return;
    }
    CRunning running(m_inLists);
    m_workList.clear();
    for (int i = 0; i < doc->GetSymbolCount(); ++i) {
        CSymbolConfig* listed = nullptr;
        if (!doc->GetSymbolAt(i, listed) || listed == nullptr || doc->IsSymbolCollected(*listed)) {
            continue;
        }
        CSymbolConfig symbol = *listed;
        if (FindTemplate(symbol) != ELookup::found) {
            Box(symbol.tsSymbol + " : The Data collection template or Data filter DLL is not found!");
            continue;
        }
        int done = 0;
        if (symbol.active != 0 && doc->RequestSymbol(symbol, done)) {
            m_workList.push_back(symbol);
        }
    }
    if (!m_workList.empty()) {
        int index = 0;
        if (!m_services.feed.AdviseSymbols(m_workList, index)) {
            ReleaseFrom(m_workList, static_cast<std::size_t>(index + 1));
            m_services.timers.Set(kAdviseStarted, kRetryMs);
        }
    }
    m_workList.clear();
}

// Only symbols the document took an entry for go to the feed: a symbol without a template is
// dropped from the list, one already collected is subscribed already, and one the busy
// document refused waits for the next tick.
void CCollectionEngine::AdviseTemplateSymbols(CSymbolConfigArray& adviseList)
{
    CQuoriantRTDoc* doc = Document();
    if (!IsConnected() || !IsFeedOpened() || doc == nullptr) {
        return;
    }
    CSymbolConfigArray accepted;
    CSymbolConfigArray waiting;
    for (CSymbolConfig symbol : adviseList) {
        if (doc->IsSymbolCollected(symbol)) {
            continue;
        }
        const ELookup lookup = FindTemplate(symbol);
        if (lookup == ELookup::noFilterLibrary) {
            Box(symbol.tsSymbol + " : The Data filter DLL " + symbol.dataFilter.path + " is not found!");
            continue;
        }
        if (lookup != ELookup::found) {
            Box(symbol.tsSymbol + " : The data collection template is not found!");
            continue;
        }
        int done = 0;
        if (doc->RequestSymbol(symbol, done)) {
            accepted.push_back(symbol);
        } else {
            waiting.push_back(symbol);
        }
    }
    CSymbolConfigArray unsent;
    if (!accepted.empty()) {
        int index = 0;
        if (!m_services.feed.AdviseSymbols(accepted, index)) {
            const std::size_t first = static_cast<std::size_t>(index + 1);
            ReleaseFrom(accepted, first);
            unsent.assign(accepted.begin() + static_cast<std::ptrdiff_t>(first), accepted.end());
        }
    }
    unsent.insert(unsent.end(), waiting.begin(), waiting.end());
    adviseList = std::move(unsent);
}

// The entries of the listed symbols were released when they were listed; only the feed's
// subscriptions are left to cancel.
void CCollectionEngine::UnadvisePendingSymbols(CSymbolConfigArray& unadviseList)
{
    if (Document() == nullptr || unadviseList.empty()) {
        return;
    }
    int index = 0;
    if (m_services.feed.UnadviseSymbols(unadviseList, index)) {
        unadviseList.clear();
        return;
    }
    const std::size_t sent = static_cast<std::size_t>(std::max(index + 1, 0));
    unadviseList.erase(unadviseList.begin(), unadviseList.begin() + static_cast<std::ptrdiff_t>(std::min(sent, unadviseList.size())));
}

void CCollectionEngine::RunListStep()
{
    if (m_inLists) {
        return;
    }
    CRunning running(m_inLists);
    DrainAnswered();
    if (!m_unadviseList.empty()) {
        if (IsConnected()) {
            UnadvisePendingSymbols(m_unadviseList);
        } else {
            // The feed cancels every subscription when the connection ends.
            m_unadviseList.clear();
        }
    }
    if (m_unadviseList.empty() && !m_adviseList.empty() && IsConnected()) {
        AdviseTemplateSymbols(m_adviseList);
    }
    if (m_unadviseList.empty()) {
        m_services.timers.Kill(kUnadviseList);
    }
    if (m_adviseList.empty()) {
        m_services.timers.Kill(kAdviseList);
    }
}

void CCollectionEngine::OnAdviseStartedTimer()
{
    RunListStep();
    if (!IsConnected() || !m_unadviseList.empty() || !m_answered.empty()) {
        return;
    }
    m_services.timers.Kill(kAdviseStarted);
    AdviseStartedSymbols();
}

void CCollectionEngine::StartSymbolCollection(int row)
{
    CQuoriantRTDoc* doc = Document();
    CSymbolConfig* listed = nullptr;
    if (doc == nullptr || !doc->GetSymbolAt(row, listed) || listed == nullptr || doc->IsSymbolCollected(*listed)) {
        return;
    }
    const CSymbolConfig symbol = *listed;
    bool ready = true;
    if (!IsConnected()) {
        m_unadviseList.clear();
        if (!ConnectDataFeed()) {
            Box("Connection to data feed failed!");
            ready = false;
        }
    }
    if (ready) {
        Append(m_adviseList, symbol);
        m_services.timers.Set(kAdviseList, kSingleSymbolMs);
    }
    m_services.frame.PressCollectionButton(kStartCommand);
}

void CCollectionEngine::StopSymbolCollection(int row)
{
    CQuoriantRTDoc* doc = Document();
    CSymbolConfig* listed = nullptr;
    if (doc == nullptr || !doc->GetSymbolAt(row, listed) || listed == nullptr) {
        return;
    }
    const CSymbolConfig symbol = *listed;
    if (!doc->IsSymbolCollected(symbol)) {
        // Stopped before its advise went out: it is not subscribed at all.
        std::erase_if(m_adviseList, [&](const CSymbolConfig& s) { return s.tsSymbol == symbol.tsSymbol; });
        return;
    }
    if (IsConnected()) {
        int done = 0;
        doc->SymbolStarted(symbol, done);
        Append(m_unadviseList, symbol);
        m_services.timers.Set(kUnadviseList, kSingleSymbolMs);
    }
    if (doc->GetCollectingCount() == 0) {
        m_adviseList.clear();
        OnStopDataCollection();
    }
}

void CCollectionEngine::OnNoDataCheck()
{
    CQuoriantRTDoc* doc = Document();
    if (doc == nullptr) {
        return;
    }
    CSymbolConfigArray* candidates = nullptr;
    doc->CheckSchedules(candidates);
    if (candidates == nullptr || candidates->empty()) {
        return;
    }
    if (candidates->FindReconnectAll()) {
        m_reconnectAll = 1;
        OnStopDataCollection();
        candidates->clear();
        return;
    }
    std::string silent;
    for (const CSymbolConfig& candidate : *candidates) {
        if (candidate.reconnect.action == SReconnectInfo::notify) {
            silent += (silent.empty() ? "" : ", ") + candidate.tsSymbol;
            continue;
        }
        if (candidate.reconnect.action != SReconnectInfo::rerequestSymbol || !doc->IsSymbolCollected(candidate)) {
            continue;
        }
        int done = 0;
        doc->SymbolStarted(candidate, done);
        Append(m_adviseList, candidate);
        Append(m_unadviseList, candidate);
    }
    if (!m_unadviseList.empty()) {
        m_services.timers.Set(kUnadviseList, kRetryMs);
    }
    if (!m_adviseList.empty()) {
        m_services.timers.Set(kAdviseList, kRetryMs);
    }
    if (!silent.empty()) {
        m_services.frame.SetPaneText(kSecondBar, 0, "No data: " + silent);
    }
    candidates->clear();
}

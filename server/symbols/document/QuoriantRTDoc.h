#pragma once

#include "framework/afx/Document.h"
#include "server/feed/options/OptionValues.h"
#include "server/feed/logging/TracewellControl.h"
#include "server/feed/records/TradeDataRecordDword.h"
#include "server/symbols/tables/BrackenfoldArrayTemplate.h"
#include "server/symbols/config/CollectionTemplate.h"
#include "server/symbols/document/BatchClock.h"
#include "server/symbols/document/CollectionIndex.h"
#include "server/symbols/document/DocumentServices.h"
#include "server/symbols/document/SymbolIndex.h"
#include "server/symbols/formulas/ExecutingRealTimeRequest.h"
#include "server/symbols/formulas/FormulaEngine.h"
#include "server/symbols/config/SymbolConfigArray.h"

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

class CArchive;
class CVendorData;

// The server's document: one symbol set (".qvs" file) with its name index, the collection
// list of the symbols being collected, the collection templates, the formula engine with the
// composite symbols, and the transformation of feed records into quote records. Main thread
// only; the busy word guards the collection list against re-entry.
class CQuoriantRTDoc : public CDocument {
public:
    static constexpr const char* kVersion = "1.0.0.2";
    static constexpr const char* kFirstVersion = "1.0.0.1";
    static constexpr const char* kEdition = "TWS";
    // Bytes of the record handed to a data-filter library.
    static constexpr std::size_t kFilterRecordSize = 348;

    using RecordArray = std::vector<CTradeDataRecordDword>;

    explicit CQuoriantRTDoc(SDocumentServices services = SDocumentServices());
    ~CQuoriantRTDoc() override;

    // --- life cycle ---
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void Serialize(CArchive& ar) override;

    // --- symbol operations ---
    int GetSymbolCount() const;
    bool GetSymbolAt(int position, CSymbolConfig*& out);
    bool GetSymbol(const std::string& name, CSymbolConfig& out) const;
    bool AddSymbol(CSymbolConfig config);
    bool UpdateSymbol(const std::string& name, const CSymbolConfig& config);
    bool DeleteSymbol(CSymbolConfig config);
    bool IsSymbolNameFree(const std::string& name) const;
    bool IsVendorSymbolFree(const CSymbolConfig& config) const;
    void GetSymbolNames(std::vector<std::string>* names) const;
    bool IsTemplateUsed(const std::string& templateName, std::string& symbol) const;
    bool IsCompositeCollected(const std::string& compositeName) const;
    void SortBySymbol(int direction);
    void SortByVendorSymbol(int direction);
    void SortCompositeSymbols(int direction);
    bool IsCollecting() const { return !m_collection.empty(); }
    int GetCollectingCount() const { return static_cast<int>(m_collection.size()); }
    std::string GetRequestKey(const CSymbolConfig* config) const;
    // Sends the text to the log viewer; the file name is not used.
    void WriteToLog(const std::string& fileName, const std::string& text);

    // --- collection list ---
    bool RequestSymbol(CSymbolConfig config, int& done);
    int SymbolStarted(CSymbolConfig config, int& done);
    int RequestAnswered(const std::string& symbol, const std::string& localSymbol, int spare,
                        const std::string& secType, const std::string& expiry, const std::string& exchange,
                        const std::string& currency, double strike, const std::string& right);
    bool IsSymbolCollected(const std::string& tsSymbol, const std::string& vendorSymbol,
                           const std::string& localSymbol, std::uint32_t exchangeId, const std::string& secType,
                           const std::string& expiry, const std::string& exchange, const std::string& currency,
                           double strike, const std::string& right) const;
    bool IsSymbolCollected(const CSymbolConfig& config) const;
    bool GetCollectedQuote(const CSymbolConfig* config, CTradeDataRecordDword& out, int& quoteCount) const;
    bool GetQuoteRow(int row, CTradeDataRecordDword& out, int& quoteCount) const;
    CSymbolConfigArray* CheckSchedules(CSymbolConfigArray*& out);
    void RunFormulaEngine(RecordArray*& out);
    CTradeDataRecordDword* GetQuoteByName(const std::string& name);

    // --- quote transformation ---
    void ProcessRecordBatch(const CVendorData* records, int count, RecordArray*& out);
    void TransformQuotes(const CVendorData* record, RecordArray*& out);
    void SetQuoteField(CTradeDataRecordDword& quote, std::uint32_t bit, std::uint32_t size, double price);
    bool CallFilterDll(CTradeDataRecordDword& quote, const CDataDll* library);
    // The filter record of a quote, written field by field.
    static std::array<std::uint8_t, kFilterRecordSize> BuildFilterRecord(const CTradeDataRecordDword& quote);

    // --- members the frame, views and dialogs use ---
    CSymbolConfigArray& GetSymbols() { return m_symbols; }
    CSymbolConfigArray& GetReconnectCandidates() { return m_reconnectCandidates; }
    RecordArray& GetChangedRecords() { return m_changedRecords; }
    CFormulaEngine& GetFormulaEngine() { return m_formulaEngine; }
    CBrackenfoldArrayTemplate<CCollectionTemplate>& GetTemplates() { return m_templates; }
    // Read only: the collection index follows every change of the list.
    const std::list<CExecutingRealTimeRequest>& GetCollectionList() const { return m_collection; }
    bool IsBusy() const { return m_busy != 0; }

    // The document's copy of the option set ("sortDirection", "ruvSysTrace", "sysLogLevel").
    COptionValues options;

    // The quote-record mask bits in the order the field table lists them.
    static constexpr std::array<std::uint32_t, 12> kFieldBits = {2,    4,    16,   32,    128,   256,
                                                                 1024, 2048, 4096, 8192, 16384, 32768};

private:
    // Sets the busy word for its lifetime. A scope opened inside another (a transformation
    // reached through a message dispatched while one runs) gives back the word it found, so
    // the outer run stays guarded until it ends.
    class CBusyScope {
    public:
        explicit CBusyScope(std::uint32_t& word) : m_word(word), m_previous(word) { m_word = 1; }
        ~CBusyScope() { m_word = m_previous; }
        CBusyScope(const CBusyScope&) = delete;
        CBusyScope& operator=(const CBusyScope&) = delete;

    private:
        std::uint32_t& m_word;
        const std::uint32_t m_previous;
    };

    bool TraceOn() const;
    bool DetailedTraceOn() const;
    bool MakeInstallFolderCurrent();
    CSymbolConfigArray ReadSymbols(CArchive& ar) const;
    void ReportMissingComponents();
    CSymbolConfig* FindSymbol(const std::string& name);

    void ReleaseEntries(const std::string& key, const std::string* name, bool firstOnly);

    bool InSchedule(CSymbolConfig& config);
    void ApplyFields(const CVendorData& record, CSymbolConfig& config, CTradeDataRecordDword& quote);
    void ApplyField(const CSymbolConfig& config, CTradeDataRecordDword& quote, std::uint32_t bit,
                    std::uint32_t size, double price);
    static void KeepStoredValuesVisible(CTradeDataRecordDword& quote);
    static void MergeBases(CTradeDataRecordDword& quote);
    void CalculateTradePrice(const CSymbolConfig& config, CTradeDataRecordDword& quote);
    void CalculateTradeVolume(const CSymbolConfig& config, CTradeDataRecordDword& quote,
                              std::uint32_t previousSessionVolume);
    static void ApplyOmitRules(const CSymbolConfig& config, CTradeDataRecordDword& quote);
    void TransformForEntry(const CVendorData& record, CExecutingRealTimeRequest& entry, CSymbolConfig& config);
    void RunEngineOver(std::size_t firstNew);

    SDocumentServices m_services;
    CBatchClock m_clock;
    CTracewellControl m_logClient;
    CSymbolIndex m_nameIndex;
    CSymbolConfigArray m_symbols;
    CSymbolConfigArray m_reconnectCandidates;
    std::list<CExecutingRealTimeRequest> m_collection;
    CCollectionIndex m_collectionIndex;
    CBrackenfoldArrayTemplate<CCollectionTemplate> m_templates;
    CFormulaEngine m_formulaEngine;
    std::uint32_t m_busy = 0;
    RecordArray m_changedRecords;
    std::string m_version = kVersion;
    std::string m_edition = kEdition;
};

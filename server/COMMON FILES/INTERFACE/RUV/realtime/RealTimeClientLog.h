#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <cstddef>
#include <deque>
#include <string>

// The quote records the real-time thread broadcast while detailed tracing was on, and the
// four tables it leaves behind when it ends: every record, the trades, the asks and the bids.
class CRealTimeClientLog {
public:
    enum Table { allRecords, trades, asks, bids };
    static constexpr int kTableCount = 4;
    // Only the newest records are kept, so a long traced session cannot use up the memory.
    static constexpr std::size_t kDefaultMaxRecords = 100000;

    explicit CRealTimeClientLog(std::string folder = "SysLog", std::size_t maxRecords = kDefaultMaxRecords);

    void Add(const CTradeDataRecordDword& record);
    bool IsEmpty() const { return m_records.empty(); }
    std::size_t GetCount() const { return m_records.size(); }
    void Clear() { m_records.clear(); }

    // Makes the folder and writes the four tables, each file emptied first; when one cannot be
    // opened nothing is written. The records are dropped either way. True when all was written.
    bool Write(const COleDateTime& localNow);

    static const char* GetFileName(Table table);
    static const char* GetHeader(Table table);
    // "|" then each cell of the table's columns followed by "|", then CR LF.
    static std::string FormatRow(const CTradeDataRecordDword& record, Table table);
    // Whether the record belongs in the table (all, trade-price bit, ask bit, bid bit).
    static bool Belongs(const CTradeDataRecordDword& record, Table table);

private:
    std::string m_folder;
    std::size_t m_maxRecords;
    std::deque<CTradeDataRecordDword> m_records;
};

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientLog.h"

#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

using Record = CTradeDataRecordDword;

std::string Cell(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Cell(const char* format, ...)
{
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return std::string(text) + "|";
}

std::string Price(std::int32_t mantissa, std::uint32_t base)
{
    // Both read as unsigned, as the tables always showed them.
    return Cell("%13.5f", static_cast<double>(static_cast<std::uint32_t>(mantissa)) / static_cast<double>(base));
}

std::string Count(std::uint32_t value)
{
    return Cell("%13d", static_cast<int>(value));
}

std::string Kinds(const Record& record)
{
    std::string letters;
    if (record.m_fieldMask & Record::tradePriceBit) {
        letters += "T";
    }
    if (record.m_fieldMask & Record::askBit) {
        letters += "A";
    }
    if (record.m_fieldMask & Record::bidBit) {
        letters += "B";
    }
    if (record.m_fieldMask & (Record::openBit | Record::highBit | Record::lowBit)) {
        letters += "U";
    }
    return Cell("%13s", letters.c_str());
}

std::string Reserved(const Record& record)
{
    std::string cells;
    for (std::uint32_t word : record.m_reserved) {
        cells += Count(word);
    }
    return cells;
}

}  // namespace

CRealTimeClientLog::CRealTimeClientLog(std::string folder, std::size_t maxRecords)
    : m_folder(std::move(folder)), m_maxRecords(maxRecords == 0 ? 1 : maxRecords)
{
}

void CRealTimeClientLog::Add(const CTradeDataRecordDword& record)
{
    if (m_records.size() >= m_maxRecords) {
        m_records.pop_front();
    }
    m_records.push_back(record);
}

const char* CRealTimeClientLog::GetFileName(Table table)
{
    switch (table) {
    case trades: return "RUVClientTrades.txt";
    case asks: return "RUVClientAsks.txt";
    case bids: return "RUVClientBids.txt";
    default: return "RUVClient.txt";
    }
}

const char* CRealTimeClientLog::GetHeader(Table table)
{
    switch (table) {
    case trades:
        return "|********Time*******|****Symbol****|****Trade****|****T.Vol****|****S.Vol****|*FSProcessed*|"
               "****FSSent***|*SmProcessed*|****SMSent***|";
    case asks:
        return "|********Time*******|****Symbol****|*****Ask*****|****ASize****|*FSProcessed*|****FSSent***|"
               "*SmProcessed*|****SMSent***|";
    case bids:
        return "|********Time*******|****Symbol****|*****Bid*****|****BSize****|*FSProcessed*|****FSSent***|"
               "*SmProcessed*|****SMSent***|";
    default:
        return "|********Time*******|****Symbol****|****Trade****|****T.Vol****|****S.Vol****|*****Ask*****|"
               "****ASize****|*****Bid*****|****BSize****|*****Open****|*****High****|*****Low*****|"
               "*****Type****|*FSProcessed*|****FSSent***|*SmProcessed*|****SMSent***|";
    }
}

bool CRealTimeClientLog::Belongs(const CTradeDataRecordDword& record, Table table)
{
    switch (table) {
    case trades: return (record.m_fieldMask & Record::tradePriceBit) != 0;
    case asks: return (record.m_fieldMask & Record::askBit) != 0;
    case bids: return (record.m_fieldMask & Record::bidBit) != 0;
    default: return true;
    }
}

std::string CRealTimeClientLog::FormatRow(const CTradeDataRecordDword& record, Table table)
{
    std::string row = "|";
    row += record.m_time.Format("%d/%m/%Y-%H:%M:%S") + "|";
    row += Cell("%14s", record.m_symbol.c_str());
    switch (table) {
    case trades:
        row += Price(record.m_tradePrice, record.m_tradeBase) + Count(record.m_tradeVolume) +
               Count(record.m_sessionVolume);
        break;
    case asks: row += Price(record.m_ask, record.m_askBidBase) + Count(record.m_askSize); break;
    case bids: row += Price(record.m_bid, record.m_askBidBase) + Count(record.m_bidSize); break;
    default:
        row += Price(record.m_tradePrice, record.m_tradeBase) + Count(record.m_tradeVolume) +
               Count(record.m_sessionVolume) + Price(record.m_ask, record.m_askBidBase) + Count(record.m_askSize) +
               Price(record.m_bid, record.m_askBidBase) + Count(record.m_bidSize) +
               Price(record.m_open, record.m_tradeBase) + Price(record.m_high, record.m_tradeBase) +
               Price(record.m_low, record.m_tradeBase) + Kinds(record);
        break;
    }
    return row + Reserved(record) + "\r\n";
}

bool CRealTimeClientLog::Write(const COleDateTime& localNow)
{
    std::error_code ignored;
    std::filesystem::create_directory(m_folder, ignored);
    std::ofstream files[kTableCount];
    bool opened = true;
    for (int t = 0; t < kTableCount && opened; ++t) {
        // Emptied first: a shorter log must not keep the tail of the last one.
        files[t].open(std::filesystem::path(m_folder) / GetFileName(static_cast<Table>(t)),
                      std::ios::binary | std::ios::out | std::ios::trunc);
        opened = files[t].is_open();
    }
    if (!opened) {
        m_records.clear();
        return false;
    }
    const std::string stamp = localNow.Format("%d/%m/%Y") + "-" + localNow.Format("%H:%M:%S ") + "\r\n" +
                              "******** Sent records **********\r\n";
    bool written = true;
    for (int t = 0; t < kTableCount; ++t) {
        const auto table = static_cast<Table>(t);
        files[t] << stamp << GetHeader(table) << "\r\n";
        for (const CTradeDataRecordDword& record : m_records) {
            if (Belongs(record, table)) {
                files[t] << FormatRow(record, table);
            }
        }
        written = static_cast<bool>(files[t].flush()) && written;
    }
    m_records.clear();
    return written;
}

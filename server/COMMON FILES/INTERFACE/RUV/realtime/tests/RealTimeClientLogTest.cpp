#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientLog.h"

#include "framework/testing/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Record = CTradeDataRecordDword;

Record Sample()
{
    Record record;
    record.m_time = COleDateTime(2024, 3, 5, 14, 30, 15);
    record.m_symbol = "MSFT";
    record.m_tradePrice = 12345678;
    record.m_tradeBase = 100000;
    record.m_ask = 1235;
    record.m_bid = 1234;
    record.m_askBidBase = 10;
    record.m_open = 12000000;
    record.m_high = 12500000;
    record.m_low = 11900000;
    record.m_tradeVolume = 300;
    record.m_sessionVolume = 45000;
    record.m_askSize = 7;
    record.m_bidSize = 9;
    record.m_reserved[0] = 1;
    record.m_reserved[1] = 2;
    record.m_reserved[2] = 3;
    record.m_reserved[3] = 4;
    record.m_fieldMask = Record::tradePriceBit | Record::askBit | Record::highBit;
    return record;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class TempFolder {
public:
    TempFolder() : m_path(test_folder::Make("rt_server_syslog_test")) {}
    ~TempFolder() { test_folder::Remove(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

const char kCounts[] = "            1|            2|            3|            4|\r\n";

TEST(RealTimeClientLogTest, RowsShowEachTablesColumns)
{
    const Record record = Sample();
    const std::string head = "|05/03/2024-14:30:15|          MSFT|";
    EXPECT_EQ(head + "    123.45678|          300|        45000|    123.50000|            7|    123.40000|"
                     "            9|    120.00000|    125.00000|    119.00000|          TAU|" + kCounts,
              CRealTimeClientLog::FormatRow(record, CRealTimeClientLog::allRecords));
    EXPECT_EQ(head + "    123.45678|          300|        45000|" + kCounts,
              CRealTimeClientLog::FormatRow(record, CRealTimeClientLog::trades));
    EXPECT_EQ(head + "    123.50000|            7|" + kCounts, CRealTimeClientLog::FormatRow(record, CRealTimeClientLog::asks));
    EXPECT_EQ(head + "    123.40000|            9|" + kCounts, CRealTimeClientLog::FormatRow(record, CRealTimeClientLog::bids));
}

TEST(RealTimeClientLogTest, PricesAndCountsReadAsUnsignedAndSignedWords)
{
    Record record = Sample();
    record.m_tradePrice = -1;
    record.m_tradeBase = 1;
    record.m_tradeVolume = 0xFFFFFFFF;
    const std::string row = CRealTimeClientLog::FormatRow(record, CRealTimeClientLog::trades);
    EXPECT_NE(std::string::npos, row.find("|4294967295.00000|           -1|")) << row;
}

TEST(RealTimeClientLogTest, WritesFourTablesAndEmptiesThemFirst)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path());
    // A longer log from an earlier run must leave no tail behind.
    {
        std::ofstream old(folder.Path() / "RUVClientBids.txt", std::ios::binary);
        old << std::string(5000, 'x');
    }
    CRealTimeClientLog log(folder.Path().string());
    Record bidOnly = Sample();
    bidOnly.m_symbol = "IBM";
    bidOnly.m_fieldMask = Record::bidBit;
    log.Add(Sample());
    log.Add(bidOnly);
    ASSERT_TRUE(log.Write(COleDateTime(2024, 3, 6, 8, 0, 1)));
    EXPECT_TRUE(log.IsEmpty());

    const std::string stamp = "06/03/2024-08:00:01 \r\n******** Sent records **********\r\n";
    for (auto table : {CRealTimeClientLog::allRecords, CRealTimeClientLog::trades, CRealTimeClientLog::asks,
                       CRealTimeClientLog::bids}) {
        std::string expected = stamp + CRealTimeClientLog::GetHeader(table) + "\r\n";
        for (const Record& record : {Sample(), bidOnly}) {
            if (CRealTimeClientLog::Belongs(record, table)) {
                expected += CRealTimeClientLog::FormatRow(record, table);
            }
        }
        EXPECT_EQ(expected, ReadFile(folder.Path() / CRealTimeClientLog::GetFileName(table)))
            << CRealTimeClientLog::GetFileName(table);
    }
}

TEST(RealTimeClientLogTest, NothingIsWrittenWhenATableCannotBeOpened)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "RUVClientAsks.txt");  // a folder in its way
    CRealTimeClientLog log(folder.Path().string());
    log.Add(Sample());
    EXPECT_FALSE(log.Write(COleDateTime(2024, 3, 6, 8, 0, 1)));
    EXPECT_TRUE(log.IsEmpty());
    EXPECT_EQ("", ReadFile(folder.Path() / "RUVClient.txt"));
}

TEST(RealTimeClientLogTest, KeepsTheNewestRecordsUpToItsBound)
{
    TempFolder folder;
    CRealTimeClientLog log(folder.Path().string(), 3);
    for (int i = 0; i < 5; ++i) {
        Record record = Sample();
        record.m_symbol = "S" + std::to_string(i);
        log.Add(record);
    }
    EXPECT_EQ(3u, log.GetCount());
    ASSERT_TRUE(log.Write(COleDateTime(2024, 3, 6, 8, 0, 1)));
    const std::string all = ReadFile(folder.Path() / "RUVClient.txt");
    EXPECT_EQ(std::string::npos, all.find("S1|"));
    EXPECT_NE(std::string::npos, all.find("S2|"));
    EXPECT_NE(std::string::npos, all.find("S4|"));
}

}  // namespace

#include "loader/export/TextExporter.h"

#include "framework/testing/TestFolder.h"
#include "loader/export/StdExportFileSystem.h"
#include "loader/records/LoaderLog.h"
#include "loader/records/LoaderSettings.h"
#include "loader/records/LoaderTime.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"
#include "loader/records/testing/LoaderFakes.h"
#include "loader/records/testing/MemoryExportFileSystem.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

std::uint32_t BarTime(int y, int mo, int d, int h, int mi, int s)
{
    return static_cast<std::uint32_t>(COleDateTime(y, mo, d, h, mi, s).GetUnixSeconds());
}

class TextExporterTest : public ::testing::Test {
protected:
    TextExporterTest()
        : m_settings(MakeSettings()), m_clock(COleDateTime(2026, 12, 13, 13, 5, 9)), m_zones(m_zoneSource),
          m_log(m_sink, m_clock, m_settings.m_dateTimeFormat, false)
    {
        m_order.m_symbolName = "ES";
        m_order.m_timeZone = "Eastern Standard Time";
        m_order.m_textLayout = SIBLoad::kHeaderLayout;
        m_order.m_decimals = 2;
        m_order.m_dataTypes = SIBLoad::kOneMinute;
        m_order.m_exportMode = SIBLoad::kTextFile;
        m_request.m_finished = true;
    }

    static CLoaderSettings MakeSettings()
    {
        CLoaderSettings settings;
        settings.m_exportTextPath = "C:\\Export\\";
        settings.m_dateOnlyFormat = "%d.%m.%Y";
        settings.m_dateTimeFormat = "%d/%m/%Y %H:%M:%S";
        return settings;
    }

    void AddBar(std::uint32_t time, double o, double h, double l, double c, int volume)
    {
        m_request.m_bars.push_back(SIBBar{time, o, h, l, c, volume});
    }

    bool Export() { return CTextExporter(m_settings, m_zones, m_clock, m_files, m_log).ExportAscii(m_order, m_request); }

    std::string OnlyFile() const
    {
        EXPECT_EQ(m_files.m_files.size(), 1u);
        return m_files.m_files.empty() ? std::string() : m_files.m_files.begin()->second;
    }

    CLoaderSettings m_settings;
    CFakeLoaderClock m_clock;
    CFakeLoaderSink m_sink;
    CFakeZoneSource m_zoneSource;
    CTimeZoneList m_zones;
    CLoaderLog m_log;
    CMemoryExportFileSystem m_files;
    SIBLoad m_order{COleDateTime(2026, 1, 15, 0, 0, 0)};
    SIBRequest m_request;
};

TEST_F(TextExporterTest, FileNameCarriesSymbolLocalTimeMillisecondsAndType)
{
    // Local time is UTC + 1 hour on the fake clock: 14:05:09.123.
    ASSERT_TRUE(Export());
    EXPECT_EQ(m_files.m_files.begin()->first, "C:\\Export\\ES 13 12 2026 14 05 09 123 1 MIN.txt");

    const struct {
        std::uint32_t type;
        const char* name;
    } types[] = {{SIBLoad::kTicks, "TICK"}, {SIBLoad::kFiveMinutes, "5 MIN"}, {SIBLoad::kDaily, "DAY"}};
    for (const auto& t : types) {
        m_order.m_dataTypes = t.type;
        EXPECT_EQ(CTextExporter(m_settings, m_zones, m_clock, m_files, m_log).MakeFilePath(m_order),
                  std::string("C:\\Export\\ES 13 12 2026 14 05 09 123 ") + t.name + ".txt");
    }
}

TEST_F(TextExporterTest, ASecondExportInTheSameMillisecondGetsItsOwnFile)
{
    ASSERT_TRUE(Export());
    m_request.m_exported = false;
    ASSERT_TRUE(Export());
    ASSERT_EQ(m_files.m_files.size(), 2u);
    EXPECT_EQ(m_files.m_files.count("C:\\Export\\ES 13 12 2026 14 05 09 123 1 MIN (2).txt"), 1u);
}

// The longest symbol the intake lets through must still make every file of the order, in the
// worst case (three-digit milliseconds, a hundred clashes), and no longer one would.
TEST_F(TextExporterTest, TheLongestSymbolAllowedJustFitsTheSystemsLimitsOnNamesAndPaths)
{
    const struct {
        const char* name;
        std::string folder;
        std::string format;
    } cases[] = {
        {"short folder: the name binds", "C:\\Export\\", "%d/%m/%Y %H:%M:%S"},
        {"long folder: the path binds", "C:\\" + std::string(150, 'f') + "\\", "%d/%m/%Y %H:%M:%S"},
        {"month and day names", "C:\\Export\\", "%A %d %B %Y %I:%M:%S %p"},
    };
    m_clock.m_milliseconds = 999;
    m_clock.m_utc = COleDateTime(2026, 9, 30, 13, 5, 9);  // a Wednesday in September
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.m_exportTextPath = c.folder;
        m_settings.m_dateTimeFormat = c.format;
        const std::size_t longest = CTextExporter::MaxSymbolLength(m_settings, SIBLoad::kAllTypes);
        m_order.m_symbolName = std::string(longest, 'S');
        std::size_t widestName = 0;
        std::size_t widestPath = 0;
        for (std::uint32_t type : {SIBLoad::kTicks, SIBLoad::kOneMinute, SIBLoad::kFiveMinutes, SIBLoad::kDaily}) {
            m_order.m_dataTypes = type;
            m_files.m_files.clear();
            for (int clash = 0; clash < 100; ++clash) {
                const std::string path = CTextExporter(m_settings, m_zones, m_clock, m_files, m_log).MakeFilePath(m_order);
                m_files.m_files[path];
                widestName = std::max(widestName, path.size() - c.folder.size());
                widestPath = std::max(widestPath, path.size());
            }
        }
        EXPECT_LE(widestName, CTextExporter::kMaxFileName);
        EXPECT_LE(widestPath, CTextExporter::kMaxPath);
        // Tight: one character more would pass a limit.
        EXPECT_TRUE(widestName == CTextExporter::kMaxFileName || widestPath == CTextExporter::kMaxPath)
            << widestName << " " << widestPath;
    }
}

TEST_F(TextExporterTest, HeaderLayoutWritesBarsInTheOrdersZoneWithCrCrLf)
{
    AddBar(BarTime(2026, 1, 15, 14, 30, 0), 100.25, 101, 99.5, 100.75, 12);
    AddBar(BarTime(2026, 7, 15, 13, 31, 0), 7, 8, 6, 7.126, 0);
    ASSERT_TRUE(Export());
    EXPECT_EQ(OnlyFile(),
              "<TICKER>,<PER>,<DTYYYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>,<OPENINT>\r\r\n"
              "ES,1,20260115,093000,100.25,101.00,99.50,100.75,12,0\r\r\n"
              "ES,1,20260715,093100,7.00,8.00,6.00,7.13,0,0\r\r\n");
    EXPECT_TRUE(m_request.m_exported);
    EXPECT_FALSE(m_request.m_exportFailed);
    EXPECT_TRUE(m_sink.HasLineContaining("Exporting data. Please wait..."));
    EXPECT_TRUE(m_sink.HasLineContaining("Exported ES 2 1 Minute bars  to ASCII file"));
}

TEST_F(TextExporterTest, TicksRepeatTheirPriceOrWriteItOnce)
{
    m_order.m_dataTypes = SIBLoad::kTicks;
    AddBar(BarTime(2026, 1, 15, 14, 30, 0), 100.25, 100.25, 100.25, 100.25, 3);
    ASSERT_TRUE(Export());
    EXPECT_EQ(OnlyFile(),
              std::string(CTextExporter::kHeader) + "\r\r\nES,0,20260115,093000,100.25,100.25,100.25,100.25,3,0\r\r\n");

    m_files.m_files.clear();
    m_request.m_exported = false;
    m_order.m_textLayout = SIBLoad::kSeparatorLayout;
    m_order.m_separator = ";";
    ASSERT_TRUE(Export());
    EXPECT_EQ(OnlyFile(), "15.01.2026;09:30:00;100.25;3\r\r\n");
}

TEST_F(TextExporterTest, SeparatorLayoutOfBarsAndDailyPeriod)
{
    m_order.m_textLayout = SIBLoad::kSeparatorLayout;
    m_order.m_separator = " | ";
    m_order.m_decimals = 0;
    AddBar(BarTime(2026, 1, 15, 17, 0, 0), 10.4, 11.6, 9.6, 10.49, 500);
    ASSERT_TRUE(Export());
    EXPECT_EQ(OnlyFile(), "15.01.2026 | 12:00:00 | 10 | 12 | 10 | 10 | 500\r\r\n");

    m_files.m_files.clear();
    m_request.m_exported = false;
    m_order.m_textLayout = SIBLoad::kHeaderLayout;
    m_order.m_dataTypes = SIBLoad::kDaily;
    ASSERT_TRUE(Export());
    EXPECT_NE(OnlyFile().find("\r\r\nES,D,20260115,120000,10,12,10,10,500,0\r\r\n"), std::string::npos);
}

TEST_F(TextExporterTest, DateRangeOrdersWriteOnlyBarsInsideTheRange)
{
    m_order.m_rangeType = 1;
    m_order.m_firstDate = COleDateTime(2026, 1, 15, 14, 0, 0);
    m_order.m_lastDate = COleDateTime(2026, 1, 15, 15, 0, 0);
    AddBar(BarTime(2026, 1, 15, 13, 59, 0), 1, 1, 1, 1, 1);
    AddBar(BarTime(2026, 1, 15, 14, 0, 0), 2, 2, 2, 2, 2);
    AddBar(BarTime(2026, 1, 15, 15, 0, 0), 3, 3, 3, 3, 3);
    AddBar(BarTime(2026, 1, 15, 15, 1, 0), 4, 4, 4, 4, 4);
    ASSERT_TRUE(Export());
    const std::string text = OnlyFile();
    EXPECT_EQ(text.find("1.00"), std::string::npos);
    EXPECT_NE(text.find("2.00"), std::string::npos);
    EXPECT_NE(text.find("3.00"), std::string::npos);
    EXPECT_EQ(text.find("4.00"), std::string::npos);
    EXPECT_TRUE(m_sink.HasLineContaining("Exported ES 2 1 Minute bars "));

    m_files.m_files.clear();
    m_request.m_exported = false;
    m_order.m_rangeType = 0;
    ASSERT_TRUE(Export());
    EXPECT_TRUE(m_sink.HasLineContaining("Exported ES 4 1 Minute bars "));
}

TEST_F(TextExporterTest, AnEmptyRequestWritesOnlyTheHeaderOrNothing)
{
    ASSERT_TRUE(Export());
    EXPECT_EQ(OnlyFile(), std::string(CTextExporter::kHeader) + "\r\r\n");
    EXPECT_TRUE(m_sink.HasLineContaining("Exported ES 0 1 Minute bars "));
    m_files.m_files.clear();
    m_request.m_exported = false;
    m_order.m_textLayout = SIBLoad::kSeparatorLayout;
    ASSERT_TRUE(Export());
    EXPECT_EQ(OnlyFile(), "");
}

TEST_F(TextExporterTest, FailuresMarkTheRequestExportFailedAndNeverExported)
{
    AddBar(BarTime(2026, 1, 15, 14, 30, 0), 1, 1, 1, 1, 1);
    const struct {
        const char* name;
        bool failCreate, failWrites, failClose;
        const char* zone;
        const char* line;
    } cases[] = {
        {"cannot create", true, false, false, "Eastern Standard Time", "Unable to open file C:\\Export\\ES "},
        {"unknown zone", false, false, false, "Mars Time", "Unable to locate time zone Mars Time"},
        {"write fails", false, true, false, "Eastern Standard Time", "Unable to write file C:\\Export\\ES "},
        {"close fails", false, false, true, "Eastern Standard Time", "Unable to write file"},
    };
    for (const auto& c : cases) {
        m_files = CMemoryExportFileSystem();
        m_files.m_failCreate = c.failCreate;
        m_files.m_failWrites = c.failWrites;
        m_files.m_failClose = c.failClose;
        m_order.m_timeZone = c.zone;
        m_request.m_exported = false;
        m_request.m_exportFailed = false;
        m_sink.m_lines.clear();
        EXPECT_FALSE(Export()) << c.name;
        EXPECT_FALSE(m_request.m_exported) << c.name;
        EXPECT_TRUE(m_request.m_exportFailed) << c.name;
        EXPECT_TRUE(m_sink.HasLineContaining(c.line)) << c.name;
        EXPECT_FALSE(m_sink.HasLineContaining("Exported ")) << c.name;
    }
}

TEST(TextExporterPriceTest, PricesUseTheOrdersDecimalsWithinBounds)
{
    EXPECT_EQ(CTextExporter::FormatPrice(1.23456, 0), "1");
    EXPECT_EQ(CTextExporter::FormatPrice(1.5, 5), "1.50000");
    EXPECT_EQ(CTextExporter::FormatPrice(0.1, 99), "0.1000000000");
    EXPECT_EQ(CTextExporter::FormatPrice(-2.126, 2), "-2.13");
    EXPECT_EQ(CTextExporter::FormatPrice(1e308, 10).size(), 309u + 11u);
}

TEST(TextExporterDiskTest, FilesOnDiskHoldExactlyTheExportedBytes)
{
    const std::filesystem::path folder = test_folder::Make("loader_export_test");
    ASSERT_FALSE(folder.empty());
    CLoaderSettings settings;
    settings.m_exportTextPath = folder.string() + "/";
    CFakeLoaderClock clock(COleDateTime(2026, 1, 15, 12, 0, 0));
    CFakeLoaderSink sink;
    CFakeZoneSource source;
    CTimeZoneList zones(source);
    CLoaderLog log(sink, clock, "%Y-%m-%d %H.%M.%S", false);
    settings.m_dateTimeFormat = "%Y-%m-%d %H.%M.%S";
    CStdExportFileSystem files;
    SIBLoad order(COleDateTime(2026, 1, 15, 0, 0, 0));
    order.m_symbolName = "NQ";
    order.m_timeZone = "UTC";
    order.m_separator = ",";
    order.m_decimals = 1;
    order.m_dataTypes = SIBLoad::kTicks;
    SIBRequest request;
    request.m_bars.push_back(SIBBar{BarTime(2026, 1, 15, 14, 30, 0), 5, 5, 5, 5, 2});
    settings.m_dateOnlyFormat = "%Y%m%d";
    ASSERT_TRUE(CTextExporter(settings, zones, clock, files, log).ExportAscii(order, request));
    const std::filesystem::path written = folder / "NQ 2026-01-15 13.00.00 123 TICK.txt";
    std::ifstream in(written, std::ios::binary);
    ASSERT_TRUE(in.is_open());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "20260115,14:30:00,5.0,2\r\r\n");
    EXPECT_TRUE(files.Exists(written.string()));
    in.close();
    test_folder::Remove(folder);
}

}  // namespace

#include "loader/export/RequestExport.h"

#include "loader/export/DirectExport.h"
#include "loader/export/TextExporter.h"
#include "loader/records/LoaderLog.h"
#include "loader/records/LoaderSettings.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"
#include "loader/records/testing/LoaderFakes.h"
#include "loader/records/testing/MemoryExportFileSystem.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <gtest/gtest.h>

namespace {

// The platform's answers: took the bars, refused them, or left the request as it was (a
// symbol blocked for too long).
class CFakeDirect : public IDirectExport {
public:
    enum Answer { kTakes, kRefuses, kLeavesFlags };
    void ExportDirect(const SIBLoad&, SIBRequest& request) override
    {
        ++m_calls;
        m_barsSeen = request.m_bars.size();
        if (m_answer == kTakes) {
            request.m_exported = true;
        } else if (m_answer == kRefuses) {
            request.m_exported = false;
            request.m_exportFailed = true;
        }
    }
    Answer m_answer = kTakes;
    int m_calls = 0;
    std::size_t m_barsSeen = 0;
};

class RequestExportTest : public ::testing::Test {
protected:
    RequestExportTest()
        : m_clock(COleDateTime(2026, 1, 15, 12, 0, 0)), m_zones(m_source),
          m_log(m_sink, m_clock, m_settings.m_dateTimeFormat, false),
          m_text(m_settings, m_zones, m_clock, m_files, m_log)
    {
        m_order.m_symbolName = "ES";
        m_order.m_timeZone = "UTC";
        m_order.m_dataTypes = SIBLoad::kOneMinute;
        m_request.m_finished = true;
        m_request.m_bars.resize(3);
    }

    void Export(IDirectExport* direct)
    {
        CRequestExport exporter(m_text, direct, m_log);
        exporter.Export(m_order, m_request);
    }

    CLoaderSettings m_settings;
    CFakeLoaderClock m_clock;
    CFakeLoaderSink m_sink;
    CFakeZoneSource m_source;
    CTimeZoneList m_zones;
    CLoaderLog m_log;
    CMemoryExportFileSystem m_files;
    CTextExporter m_text;
    CFakeDirect m_direct;
    SIBLoad m_order{COleDateTime(2026, 1, 15, 0, 0, 0)};
    SIBRequest m_request;
};

TEST_F(RequestExportTest, EachModeReachesItsExportsAndReleasesTheBars)
{
    const struct {
        std::uint32_t mode;
        int files, directCalls;
    } cases[] = {{SIBLoad::kTextFile, 1, 0}, {SIBLoad::kTextAndDirect, 1, 1}, {SIBLoad::kDirectOutput, 0, 1}};
    for (const auto& c : cases) {
        m_files.m_created = 0;
        m_direct.m_calls = 0;
        m_request.m_exported = false;
        m_request.m_bars.resize(3);
        m_order.m_exportMode = c.mode;
        m_sink.m_lines.clear();
        Export(&m_direct);
        EXPECT_EQ(m_files.m_created, c.files) << c.mode;
        EXPECT_EQ(m_direct.m_calls, c.directCalls) << c.mode;
        if (c.directCalls != 0) {
            EXPECT_EQ(m_direct.m_barsSeen, 3u) << c.mode;
        }
        EXPECT_TRUE(m_request.m_exported) << c.mode;
        EXPECT_FALSE(m_request.m_exportFailed) << c.mode;
        EXPECT_TRUE(m_request.m_bars.empty()) << c.mode;
        EXPECT_FALSE(m_sink.HasLineContaining("bars dropped")) << c.mode;
    }
}

TEST_F(RequestExportTest, AnExportThatDidNotHappenIsMarkedFailedAndReported)
{
    const struct {
        const char* name;
        std::uint32_t mode;
        bool withDirect;
        CFakeDirect::Answer answer;
        bool textFails;
    } cases[] = {
        {"no direct output", SIBLoad::kDirectOutput, false, CFakeDirect::kTakes, false},
        {"platform refuses", SIBLoad::kDirectOutput, true, CFakeDirect::kRefuses, false},
        {"symbol stays blocked", SIBLoad::kDirectOutput, true, CFakeDirect::kLeavesFlags, false},
        {"file cannot be made", SIBLoad::kTextFile, true, CFakeDirect::kTakes, true},
    };
    for (const auto& c : cases) {
        m_request.m_exported = false;
        m_request.m_exportFailed = false;
        m_request.m_bars.resize(3);
        m_order.m_exportMode = c.mode;
        m_direct.m_answer = c.answer;
        m_files.m_failCreate = c.textFails;
        m_sink.m_lines.clear();
        Export(c.withDirect ? &m_direct : nullptr);
        EXPECT_FALSE(m_request.m_exported) << c.name;
        EXPECT_TRUE(m_request.m_exportFailed) << c.name;
        EXPECT_TRUE(m_request.m_bars.empty()) << c.name;
        EXPECT_TRUE(m_sink.HasLineContaining("Export of ES 1 Minute failed: 3 bars dropped")) << c.name;
    }
}

TEST_F(RequestExportTest, ARequestIsExportedOnceAndOnlyWhenFinished)
{
    m_order.m_exportMode = SIBLoad::kDirectOutput;
    m_direct.m_answer = CFakeDirect::kLeavesFlags;
    m_request.m_finished = false;
    Export(&m_direct);
    EXPECT_EQ(m_direct.m_calls, 0);
    EXPECT_EQ(m_request.m_bars.size(), 3u);

    m_request.m_finished = true;
    Export(&m_direct);
    Export(&m_direct);
    EXPECT_EQ(m_direct.m_calls, 1);
}

}  // namespace

#include "loader/app/DataViewText.h"
#include "loader/app/StatusLogFile.h"

#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"

#include <gtest/gtest.h>

namespace {

struct RequestState {
    const char* name;
    bool detailsReceived;
    bool finished;
    bool failed;
    bool exported;
    bool exportFailed;
    int progress;
    const char* details;
    const char* data;
    const char* exportText;
};

// The life of a request as the grid shows it, from waiting to exported or given up.
const RequestState kStates[] = {
    {"waiting", false, false, false, false, false, 0, "", "", ""},
    {"no details, failed", false, false, true, false, false, 0, "No data", "No data", "No data"},
    // Giving up on silent contract details marks them received.
    {"details given up", true, false, true, false, false, 0, "OK", "No data", "No data"},
    {"in progress", true, false, false, false, false, 42, "OK", "42", ""},
    {"just started", true, false, false, false, false, 0, "OK", "0", ""},
    {"finished", true, true, false, false, false, 100, "OK", "Received", "Prepared"},
    {"exported", true, true, false, true, false, 100, "OK", "Received", "Exported"},
    {"export failed", true, true, false, false, true, 100, "OK", "Received", "Export failed"},
};

TEST(DataViewTextTest, CellsFollowTheRequestState)
{
    SIBLoad order;
    order.m_symbolName = "ES 03-26";
    order.m_dataTypes = SIBLoad::kFiveMinutes;
    for (const RequestState& state : kStates) {
        SCOPED_TRACE(state.name);
        SIBRequest request;
        request.m_detailsReceived = state.detailsReceived;
        request.m_finished = state.finished;
        request.m_failed = state.failed;
        request.m_exported = state.exported;
        request.m_exportFailed = state.exportFailed;
        request.m_progress = state.progress;
        EXPECT_EQ(CDataViewText::CellText(CDataViewText::kSymbol, order, request), "ES 03-26");
        EXPECT_EQ(CDataViewText::CellText(CDataViewText::kDetails, order, request), state.details);
        EXPECT_EQ(CDataViewText::CellText(CDataViewText::kData, order, request), state.data);
        EXPECT_EQ(CDataViewText::CellText(CDataViewText::kExport, order, request), state.exportText);
    }
}

TEST(DataViewTextTest, ResolutionByTheSingleTypeBit)
{
    const std::pair<std::uint32_t, const char*> cases[] = {
        {SIBLoad::kTicks, "Tick"},         {SIBLoad::kOneMinute, "1 Minute"}, {SIBLoad::kFiveMinutes, "5 Minutes"},
        {SIBLoad::kDaily, "1 Day"},        {0, ""},                           {SIBLoad::kAllTypes, ""},
    };
    SIBRequest request;
    for (const auto& [bit, text] : cases) {
        SIBLoad order;
        order.m_dataTypes = bit;
        EXPECT_EQ(CDataViewText::CellText(CDataViewText::kResolution, order, request), text) << bit;
    }
    SIBLoad order;
    EXPECT_EQ(CDataViewText::CellText(CDataViewText::kColumnCount, order, request), "");
    EXPECT_EQ(CDataViewText::CellText(-1, order, request), "");
}

TEST(DataViewTextTest, ColumnWidthsScaleWithTheMenuFont)
{
    // A 14-pixel font (negative, as fonts give their character height) makes 179 and 119 (whole pixels, cut).
    EXPECT_EQ(CDataViewText::ColumnWidth(CDataViewText::kSymbol, -14), 179);
    EXPECT_EQ(CDataViewText::ColumnWidth(CDataViewText::kResolution, -14), 119);
    EXPECT_EQ(CDataViewText::ColumnWidth(CDataViewText::kExport, 7), 59);
    EXPECT_STREQ(CDataViewText::HeaderText(CDataViewText::kData), "Data");
    EXPECT_STREQ(CDataViewText::HeaderText(9), "");
}

TEST(StatusLogFileTest, PathIsAValidFileNameInTheFolder)
{
    const COleDateTime now(2026, 1, 14, 15, 4, 5);
    const struct {
        const char* folder;
        const char* path;
    } cases[] = {
        {"C:\\Quoriant", "C:\\Quoriant\\Status log 14.01.2026 15 04 05.txt"},
        {"C:\\Quoriant\\", "C:\\Quoriant\\Status log 14.01.2026 15 04 05.txt"},
        {"", "Status log 14.01.2026 15 04 05.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CStatusLogFile::MakePath(c.folder, now, "%d.%m.%Y %H:%M:%S"), c.path) << c.folder;
    }
    EXPECT_EQ(CStatusLogFile::MakePath("D:\\", now, "%m/%d/%Y"), "D:\\Status log 01 14 2026.txt");
}

TEST(StatusLogFileTest, EveryLineEndsLikeTheOtherTextFiles)
{
    EXPECT_EQ(CStatusLogFile::MakeContents({"(a) - one", "(b) - two"}), "(a) - one\r\r\n(b) - two\r\r\n");
    EXPECT_EQ(CStatusLogFile::MakeContents({}), "");
}

}  // namespace

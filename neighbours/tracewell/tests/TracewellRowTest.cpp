#include "neighbours/tracewell/TracewellRow.h"

#include "framework/afx/OleDateTime.h"
#include "server/feed/logging/LogMessage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CLogMessage::Block Record(const char* text, const COleDateTime& time)
{
    CLogMessage message;
    message.SetText(text);
    message.SetFunctionName("WriteToLog");
    message.SetClassName("CQuoriantRTDoc");
    message.SetApplicationName("zorv");
    message.Stamp(time);
    return message.ToBlock();
}

TEST(TracewellRowTest, ShowsTimeApplicationClassFunctionAndText)
{
    const CLogMessage::Block block = Record("MSFT unrequested", COleDateTime(2024, 3, 15, 9, 30, 5));
    const auto row = CTracewellRow::FromCopyData(block.data(), block.size(), "%d.%m.%Y %H:%M:%S");
    ASSERT_TRUE(row);
    const std::array<std::string, 5> expected = {"15.03.2024 09:30:05", "zorv", "CQuoriantRTDoc", "WriteToLog",
                                                 "MSFT unrequested"};
    EXPECT_EQ(row->GetColumns(), expected);
}

TEST(TracewellRowTest, KeepsEachRowOnOneLine)
{
    const CLogMessage::Block block = Record("CClientIB::\r\nerror:\r\nID: 1\tx", COleDateTime(2024, 1, 1, 0, 0, 0));
    const auto row = CTracewellRow::FromCopyData(block.data(), block.size(), "%H:%M");
    EXPECT_EQ(row->GetColumns()[4], "CClientIB::  error:  ID: 1 x");
}

TEST(TracewellRowTest, AnInvalidOrImpossibleTimeShowsNoTime)
{
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    CLogMessage::Block block = Record("x", invalid);
    EXPECT_EQ(CTracewellRow::FromCopyData(block.data(), block.size(), "%H")->GetColumns()[0], "(no time)");

    // A sender's time far outside the calendar.
    block = Record("x", COleDateTime(2024, 1, 1, 0, 0, 0));
    const double huge = 1e300;
    std::memcpy(block.data() + CLogMessage::kTimeOffset, &huge, sizeof huge);
    EXPECT_EQ(CTracewellRow::FromCopyData(block.data(), block.size(), "%H")->GetColumns()[0], "(no time)");
}

TEST(TracewellRowTest, DropsBlocksThatAreNotRecords)
{
    const CLogMessage::Block block = Record("x", COleDateTime(2024, 1, 1, 0, 0, 0));
    EXPECT_FALSE(CTracewellRow::FromCopyData(block.data(), 4015, "%H"));
    EXPECT_FALSE(CTracewellRow::FromCopyData(block.data(), 4017, "%H"));
    EXPECT_FALSE(CTracewellRow::FromCopyData(nullptr, 4016, "%H"));
}

}  // namespace

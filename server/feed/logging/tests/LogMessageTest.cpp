#include "server/feed/logging/LogMessage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::string TextAt(const CLogMessage::Block& block, std::size_t offset)
{
    return std::string(reinterpret_cast<const char*>(block.data() + offset));
}

CLogMessage Sample()
{
    CLogMessage message;
    message.SetText("Request for MSFT answered");
    message.SetFunctionName("WriteToLog");
    message.SetClassName("CQuoriantRTDoc");
    message.SetApplicationName("zorv");
    message.Stamp(COleDateTime(2024, 3, 15, 9, 30, 0));
    return message;
}

TEST(LogMessageTest, AFreshRecordIsAllZeros)
{
    const CLogMessage::Block block = CLogMessage().ToBlock();
    EXPECT_EQ(block.size(), 4016u);
    for (std::uint8_t byte : block) {
        ASSERT_EQ(byte, 0);
    }
}

TEST(LogMessageTest, WritesEachFieldAtItsOffset)
{
    const CLogMessage::Block block = Sample().ToBlock();
    EXPECT_EQ(TextAt(block, 4), "Request for MSFT answered");
    EXPECT_EQ(TextAt(block, 1004), "WriteToLog");
    EXPECT_EQ(TextAt(block, 2004), "CQuoriantRTDoc");
    EXPECT_EQ(TextAt(block, 3004), "zorv");
    double time = 0;
    std::memcpy(&time, block.data() + 4004, 8);  // the test host is little-endian, as the record
    EXPECT_DOUBLE_EQ(time, COleDateTime(2024, 3, 15, 9, 30, 0).m_dt);
    EXPECT_EQ(block[4012] | block[4013] | block[4014] | block[4015], 0);
    // Nothing between the fields but their zero padding.
    EXPECT_EQ(block[4 + 25], 0);
    EXPECT_EQ(block[1003], 0);
    EXPECT_EQ(block[3003], 0);
}

TEST(LogMessageTest, AnInvalidTimeSetsTheFlag)
{
    CLogMessage message;
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    message.Stamp(bad);
    const CLogMessage::Block block = message.ToBlock();
    EXPECT_EQ(block[4012], 1);
    EXPECT_TRUE(CLogMessage::FromBlock(block.data(), block.size())->IsTimeInvalid());
}

TEST(LogMessageTest, CutsLongTextsSoTheTerminatorFits)
{
    CLogMessage message;
    message.SetText(std::string(1500, 't'));
    message.SetApplicationName(std::string(1000, 'a'));
    const CLogMessage::Block block = message.ToBlock();
    EXPECT_EQ(TextAt(block, 4), std::string(999, 't'));
    EXPECT_EQ(block[1003], 0);
    EXPECT_EQ(TextAt(block, 3004), std::string(999, 'a'));
    EXPECT_EQ(block[4003], 0);
    EXPECT_EQ(block[4004], 0);  // the time is untouched
}

TEST(LogMessageTest, ReadsBackWhatItWrote)
{
    const CLogMessage::Block block = Sample().ToBlock();
    const std::optional<CLogMessage> read = CLogMessage::FromBlock(block.data(), block.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetText(), "Request for MSFT answered");
    EXPECT_EQ(read->GetFunctionName(), "WriteToLog");
    EXPECT_EQ(read->GetClassName(), "CQuoriantRTDoc");
    EXPECT_EQ(read->GetApplicationName(), "zorv");
    EXPECT_DOUBLE_EQ(read->GetTime(), COleDateTime(2024, 3, 15, 9, 30, 0).m_dt);
    EXPECT_FALSE(read->IsTimeInvalid());
}

TEST(LogMessageTest, RefusesBlocksOfAnotherSize)
{
    const CLogMessage::Block block = Sample().ToBlock();
    EXPECT_FALSE(CLogMessage::FromBlock(block.data(), 4015));
    EXPECT_FALSE(CLogMessage::FromBlock(block.data(), 0));
    EXPECT_FALSE(CLogMessage::FromBlock(nullptr, 4016));
}

TEST(LogMessageTest, AFieldWithoutTerminatorEndsAtItsWidth)
{
    CLogMessage::Block block{};
    std::memset(block.data() + 4, 'x', 1000);
    std::memset(block.data() + 1004, 'y', 1000);
    const std::optional<CLogMessage> read = CLogMessage::FromBlock(block.data(), block.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetText(), std::string(1000, 'x'));
    EXPECT_EQ(read->GetFunctionName(), std::string(1000, 'y'));
    EXPECT_EQ(read->GetClassName(), "");
}

}  // namespace

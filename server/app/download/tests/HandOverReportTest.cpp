#include "server/app/download/HandOverReport.h"

#include <gtest/gtest.h>

namespace {

TEST(HandOverReportTest, OrdersOfOneReasonShareALineInTheOrderTheyCame)
{
    CHandOverReport report;
    EXPECT_EQ(report.Text(), "");
    report.Add("AAA", "too many");
    report.Add("BBB", "bad factor");
    report.Add("CCC", "too many");
    report.Add("", "bad factor");
    EXPECT_EQ(report.Count(), 4u);
    EXPECT_EQ(report.Text(), std::string(CHandOverReport::kLead) + "\ntoo many: AAA, CCC\nbad factor: BBB, (no name)");
}

// Thousands of refused orders, long names and many reasons still make a message one can read.
TEST(HandOverReportTest, LongListsNamesAndManyReasonsAreCut)
{
    CHandOverReport report;
    for (int i = 0; i < 2000; ++i) {
        report.Add("S" + std::to_string(i), "full");
    }
    report.Add(std::string(254, 'L'), "long");
    for (std::size_t i = 0; i < CHandOverReport::kMaxReasons + 2; ++i) {
        report.Add("R" + std::to_string(i), "reason " + std::to_string(i));
    }
    const std::string text = report.Text();
    EXPECT_NE(text.find("\nfull: S0, S1, "), std::string::npos) << text;
    EXPECT_NE(text.find(", S19 and 1980 more\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("S20,"), std::string::npos) << text;
    EXPECT_NE(text.find("\nlong: " + std::string(CHandOverReport::kMaxNameLength, 'L') + "...\n"), std::string::npos);
    // Eight reason lines: "full", "long" and six more; the last four orders are counted.
    EXPECT_NE(text.find("\nreason 5: R5\n4 more for other reasons"), std::string::npos) << text;
    EXPECT_EQ(text.find("reason 6"), std::string::npos) << text;
    EXPECT_LT(text.size(), 1000u);
}

}  // namespace

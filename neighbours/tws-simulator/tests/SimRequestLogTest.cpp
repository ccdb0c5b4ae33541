// The request record keeps a bounded ring of bounded requests, whatever the clients send.
#include "neighbours/tws-simulator/SimRequestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SimRequest Request(int connection, std::vector<std::string> fields)
{
    SimRequest request;
    request.connection = connection;
    request.name = "UNKNOWN";
    request.fields = std::move(fields);
    return request;
}

TEST(SimRequestLog, KeepsTheLatestRequestsAndCountsThemAll)
{
    CSimRequestLog log(3);
    std::vector<int> heard;
    log.SetListener([&](const SimRequest& request) { heard.push_back(request.connection); });
    for (int i = 1; i <= 5; ++i) {
        log.Add(Request(i, {"49"}));
    }
    std::vector<int> kept;
    for (const SimRequest& request : log.GetAll()) {
        kept.push_back(request.connection);
    }
    EXPECT_EQ(kept, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(log.GetCount(), 5u);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(SimRequestLog, KeepsABoundedPartOfEachRequest)
{
    CSimRequestLog log;
    std::vector<std::string> fields(CSimRequestLog::kMaxFields + 10, "1");
    fields[0] = std::string(100000, 'x');
    log.Add(Request(1, fields));
    const SimRequest kept = log.GetAll().at(0);
    ASSERT_EQ(kept.fields.size(), CSimRequestLog::kMaxFields);
    EXPECT_EQ(kept.fieldsLeftOut, 10u);
    EXPECT_EQ(kept.fields[0], std::string(CSimRequestLog::kMaxFieldLength, 'x') + "...(100000 bytes)");
    EXPECT_EQ(kept.fields[1], "1");
    const std::string line = CSimRequestLog::Describe(kept);
    EXPECT_LT(line.size(), 1000u);
    EXPECT_NE(line.find("(10 more fields)"), std::string::npos);
}

}  // namespace

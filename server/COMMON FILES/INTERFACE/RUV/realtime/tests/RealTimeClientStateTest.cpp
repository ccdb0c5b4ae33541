#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeNameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* name;
    bool getClient;
    bool quiet;
    bool authorised;
};

class NameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRules, DecideTheClientsFlags)
{
    const NameCase& c = GetParam();
    const CRealTimeNameRules::Verdict verdict = CRealTimeNameRules::Evaluate(c.name);
    EXPECT_EQ(verdict.getClient, c.getClient);
    EXPECT_EQ(verdict.quiet, c.quiet);
    EXPECT_EQ(verdict.authorised, c.authorised);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameRules,
    ::testing::Values(NameCase{"MyChart", false, false, true}, NameCase{"", false, false, true},
                      NameCase{"EQUIS", false, true, true}, NameCase{"EQUIS 7 ", false, true, false},
                      NameCase{"EQUIS 72", false, true, true}, NameCase{"EQDBC", false, true, true},
                      NameCase{"GET", true, false, true}, NameCase{"target", true, false, true},
                      NameCase{"equis 7 ", false, true, false}, NameCase{"EQUIS 7 EQUIS 72", false, true, true},
                      NameCase{"EQUIS 7 EQUIS 72 EQDBC", false, true, false}, NameCase{"EQUIS 7 EQDBC", false, true, false},
                      NameCase{"GET EQUIS 7 ", true, true, false}, NameCase{"EQUIS 7", false, true, true}));

}  // namespace

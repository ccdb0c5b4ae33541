#include "neighbours/tws-simulator/SimScript.h"

#include <gtest/gtest.h>

TEST(SimScript, ReadsSettingsRulesAndActions)
{
    CSimScript script;
    std::string error;
    ASSERT_TRUE(CSimScript::Parse(R"(# settings
refuse 2
next-valid-id-delay 300
tick-interval 50

on connect once
    wait 1000
    error #-1 1100 "Connectivity between IB and TWS has been lost."   # a notice
    tick #999 bid 1.5
    drop
on mktdata AAPL
    tick bid 1.5
    tick bidsize 200
    tick ask -1 0
    walk
on contract ES
    details expiry=20250321 multiplier=50 "longName=E-mini S&P 500"
    details-end
on history
    bar 20240102 1 2 0.5 1.5 100
    history
)",
                                  script, error))
        << error;
    EXPECT_EQ(script.refuse, 2);
    EXPECT_EQ(script.nextValidIdDelayMs, 300);
    EXPECT_EQ(script.tickIntervalMs, 50);
    ASSERT_EQ(script.rules.size(), 4u);

    const SimRule& connect = script.rules[0];
    EXPECT_EQ(connect.trigger, "connect");
    EXPECT_TRUE(connect.once);
    ASSERT_EQ(connect.actions.size(), 4u);
    EXPECT_EQ(connect.actions[1].verb, "error");
    EXPECT_TRUE(connect.actions[1].hasTarget);
    EXPECT_EQ(connect.actions[1].target, -1);
    EXPECT_EQ(connect.actions[1].args,
              (std::vector<std::string>{"1100", "Connectivity between IB and TWS has been lost."}));
    EXPECT_EQ(connect.actions[2].target, 999);

    EXPECT_EQ(script.rules[1].symbol, "AAPL");
    EXPECT_FALSE(script.rules[1].once);
    EXPECT_EQ(script.rules[2].actions[0].args[2], "longName=E-mini S&P 500");
    EXPECT_EQ(script.rules[3].symbol, "");
}

TEST(SimScript, RefuseAloneRefusesEveryConnection)
{
    CSimScript script;
    std::string error;
    ASSERT_TRUE(CSimScript::Parse("refuse\n", script, error));
    EXPECT_EQ(script.refuse, CSimScript::kAllConnections);
}

TEST(SimScript, MistakesAreReportedWithTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tick bid 1", "line 1: \"tick\" outside a rule"},
        {"on\n", "line 1: on what?"},
        {"on quote AAPL", "line 1: unknown trigger quote"},
        {"on connect AAPL", "line 1: on connect takes no symbol"},
        {"on mktdata A B", "line 1: unexpected B"},
        {"on mktdata\n  tick bod 1", "line 2: tick needs a kind"},
        {"on mktdata\n  tick bid", "line 2: tick bid takes a price and an optional size"},
        {"on mktdata\n  tick bid x", "line 2: tick bid takes a price and an optional size"},
        {"on mktdata\n  tick volume 1.5", "line 2: tick volume takes a size"},
        {"on connect\n  tick bid 1", "line 2: tick in on connect needs a #id"},
        {"on mktdata\n  wait soon", "line 2: wait takes milliseconds"},
        {"on mktdata\n  error x", "line 2: error takes a code and a text"},
        {"on mktdata\n  details", "line 2: details belongs to on contract"},
        {"on contract\n  details colour=red", "line 2: details takes key=value words; not colour=red"},
        {"on contract\n  bar 1 2 3 4 5 6", "line 2: bar takes"},
        {"on history\n  bar d 1 2 3 4", "line 2: bar takes"},
        {"on history\n  history a", "line 2: history belongs to on history"},
        {"on connect\n  default", "line 2: default belongs to a request rule"},
        {"on mktdata\n  drop #3", "line 2: drop takes no #id"},
        {"on mktdata\n  dance", "line 2: unknown action dance"},
        {"on mktdata\n  error 1 \"open", "line 2: unterminated quote"},
        {"tick-interval -5", "line 1: tick-interval takes one number"},
        {"refuse many", "line 1: refuse takes one number"},
    };
    for (const Case& c : cases) {
        CSimScript script;
        std::string error;
        EXPECT_FALSE(CSimScript::Parse(c.text, script, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
}

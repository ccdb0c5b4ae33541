#pragma once

#include <string>
#include <vector>

// chart-client --port P --name NAME --advise SYM[,SYM...] [--clients N [--stamped]] [--seconds S]
// chart-client --port P --name NAME [--daily SYM,...] [--ticks SYM,...] [--bars SYM,...] [--days D]
//              [--seconds S]
class CChartCommandLine {
public:
    static constexpr int kMaxClients = 1000;

    int port = 0;
    std::string name;
    std::vector<std::string> symbols;
    // 0: one connection that prints every message; N: N connections and a summary of each.
    int clients = 0;
    // With --clients: measure the simulator's stamped trades (CStampedTradeStats) in the summary.
    bool stamped = false;
    // 0: until every connection is closed or Ctrl+C.
    int seconds = 0;
    // History requests (ports 2192, 2193, 2194); any of them makes the run a history session.
    std::vector<std::string> daily;
    std::vector<std::string> ticks;
    std::vector<std::string> bars;
    int days = 30;

    bool IsHistory() const { return !daily.empty() || !ticks.empty() || !bars.empty(); }

    // False with the reason when the arguments (without the program name) are not usable.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

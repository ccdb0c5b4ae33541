#pragma once

#include <string>
#include <vector>

// chart-client --port P --name NAME --advise SYM[,SYM...] [--clients N] [--seconds S]
class CChartCommandLine {
public:
    static constexpr int kMaxClients = 1000;

    int port = 0;
    std::string name;
    std::vector<std::string> symbols;
    // 0: one connection that prints every message; N: N connections and a summary of each.
    int clients = 0;
    // 0: until every connection is closed or Ctrl+C.
    int seconds = 0;

    // False with the reason when the arguments (without the program name) are not usable.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

#include "neighbours/chart-client/ChartCommandLine.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"

#include <cstdlib>

namespace {

bool ParseNumber(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < low || number > high) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool SplitSymbols(const std::string& list, std::vector<std::string>& symbols)
{
    symbols.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string symbol = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (symbol.empty() || symbol.size() > ruv_realtime::kMaxSymbolLength) {
            return false;
        }
        symbols.push_back(symbol);
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

}  // namespace

bool CChartCommandLine::Parse(const std::vector<std::string>& args, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--stamped") {
            stamped = true;
            continue;
        }
        if (option != "--port" && option != "--name" && option != "--advise" && option != "--clients" &&
            option != "--seconds" && option != "--daily" && option != "--ticks" && option != "--bars" &&
            option != "--days") {
            error = "unknown argument " + option;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (option == "--port" && !ParseNumber(value, 1, 65535, port)) {
            error = "--port takes 1 to 65535";
            return false;
        }
        if (option == "--name") {
            // The name travels in a 32-byte field with its NUL.
            if (value.empty() || value.size() >= ruv_realtime::kNameFieldSize) {
                error = "--name takes 1 to 31 characters";
                return false;
            }
            name = value;
        }
        if (option == "--advise" && !SplitSymbols(value, symbols)) {
            error = "--advise takes symbols separated by commas, none empty";
            return false;
        }
        if (option == "--clients" && !ParseNumber(value, 1, kMaxClients, clients)) {
            error = "--clients takes 1 to 1000";
            return false;
        }
        if ((option == "--daily" && !SplitSymbols(value, daily)) || (option == "--ticks" && !SplitSymbols(value, ticks)) ||
            (option == "--bars" && !SplitSymbols(value, bars))) {
            error = option + " takes symbols separated by commas, none empty";
            return false;
        }
        if (option == "--days" && !ParseNumber(value, 1, 36500, days)) {
            error = "--days takes 1 to 36500";
            return false;
        }
        if (option == "--seconds" && !ParseNumber(value, 1, 1000000, seconds)) {
            error = "--seconds takes 1 to 1000000";
            return false;
        }
    }
    if (IsHistory() && (!symbols.empty() || clients != 0)) {
        error = "--daily, --ticks and --bars go to a history port; --advise and --clients to the real-time port";
        return false;
    }
    if (stamped && clients == 0) {
        error = "--stamped goes with --clients";
        return false;
    }
    if (port == 0 || name.empty() || (symbols.empty() && !IsHistory())) {
        error = "--port, --name and --advise (or --daily, --ticks, --bars) are required";
        return false;
    }
    return true;
}

const char* CChartCommandLine::Usage()
{
    return "usage: chart-client --port P --name NAME --advise SYM[,SYM...] [--clients N [--stamped]] [--seconds S]\n"
           "  Connects to the real-time server on 127.0.0.1:P, authorises as NAME, advises the\n"
           "  symbols and prints each message for them on a line: kind, symbol, the prices as\n"
           "  decimals, the sizes and the quote's time (UTC). With --clients it opens N\n"
           "  connections instead and prints only a summary of what each received. It stops\n"
           "  after S seconds, when the server has closed every connection, or on Ctrl+C. With\n"
           "  --stamped the summary also measures the TWS simulator's stamped trades of every\n"
           "  symbol: trades, steps lost, and the delay from the simulator's send to the receipt.\n"
           "usage: chart-client --port P --name NAME [--daily SYM,...] [--ticks SYM,...] [--bars SYM,...]\n"
           "                    [--days D] [--seconds S]\n"
           "  Connects to a history server on 127.0.0.1:P (2192 or 2193 ticks and intraday bars,\n"
           "  2194 daily), authorises as NAME and, once answered, asks for the daily bars, ticks\n"
           "  and one-minute bars of the symbols over the last D days (30 by default). Prints a\n"
           "  line for each record that comes back (echo, keep-alive, blocks, no data, end of\n"
           "  request) and stops after S seconds, when the server closes, or on Ctrl+C.\n";
}

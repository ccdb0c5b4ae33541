#include "neighbours/tws-simulator/SimPacingOptions.h"

#include <cmath>
#include <cstdlib>

bool SimPacingOptions::TakeArguments(std::vector<std::string>& args, SimPacingOptions& options, std::string& error)
{
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pacing") {
            options.enforce = true;
            continue;
        }
        if (args[i] != "--pacing-scale") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "--pacing-scale needs a value";
            return false;
        }
        const std::string& text = args[++i];
        char* end = nullptr;
        const double scale = std::strtod(text.c_str(), &end);
        // NaN fails both comparisons, so it is refused with the rest.
        if (text.empty() || *end != '\0' || !(scale >= kMinScale && scale <= 1.0)) {
            error = "--pacing-scale takes 0.0001 to 1";
            return false;
        }
        options.scale = scale;
    }
    args.swap(rest);
    return true;
}

const char* SimPacingOptions::Usage()
{
    return "  --pacing: history requests beyond the broker's pacing limits (an identical request\n"
           "  within 15 s, 6 for one contract within 2 s, more than 60 in 10 minutes; BID_ASK\n"
           "  counts twice) get error 162 \"Historical data request pacing violation\".\n"
           "  --pacing-scale F (0.0001 to 1): those intervals multiplied by F, for benchmarks.\n";
}

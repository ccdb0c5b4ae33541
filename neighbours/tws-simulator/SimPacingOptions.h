#pragma once

#include <string>
#include <vector>

// Whether the simulator holds history requests to the broker's pacing limits, and how much
// shorter than the broker's its intervals are (benchmarks run an hour of traffic in minutes).
struct SimPacingOptions {
    bool enforce = false;
    // The pacing intervals are multiplied by this; 1 is the broker's own.
    double scale = 1.0;

    static constexpr double kMinScale = 0.0001;

    // Takes `--pacing` and `--pacing-scale F` (kMinScale to 1) out of the arguments, leaving the
    // rest for the other options. False with the reason for a bad or missing scale.
    static bool TakeArguments(std::vector<std::string>& args, SimPacingOptions& options, std::string& error);
    static const char* Usage();
};

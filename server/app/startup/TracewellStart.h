#pragma once

#include <cstdint>
#include <string>

class IStartupSystem;

// Starts the log viewer Tracewell from the program folder when tracing is on and no viewer
// runs yet (its mapping "TRACEWELL_NAME" does not exist).
class CTracewellStart {
public:
    static constexpr const char* kMappingName = "TRACEWELL_NAME";
    static constexpr const char* kProgram = "Tracewell.exe";

    // The viewer's process id when this call started it, else 0.
    static std::uint32_t Run(IStartupSystem& system, bool ruvSysTrace, const std::string& programFolder);
};

#pragma once

#include <cstdint>
#include <string>

class IStartupSystem;

// Lets the companion program Grommet finish its work before the server goes on (Windows XP
// only): start it from the install folder, wait for its event, then for its end. The wait
// for its end is bounded, so a Grommet that hangs cannot keep the server from starting.
class CGrommetStart {
public:
    enum EOutcome {
        notStarted,      // the program could not be started (traced)
        readyAtOnce,     // its event existed at the first look: no waiting
        ended,           // its event appeared after retries and the program ended
        stillRunning,    // its event appeared, but it did not end within the bound (traced)
        eventNotFound,   // its event never appeared (traced)
    };

    static constexpr const char* kEventName = "GROMMET__EVENT";
    static constexpr const char* kProgram = "grommet.exe";
    static constexpr int kRetries = 11;
    static constexpr std::uint32_t kRetryPauseMs = 100;
    static constexpr std::uint32_t kEndWaitMs = 30000;

    static EOutcome Run(IStartupSystem& system, const std::string& installPath);
};

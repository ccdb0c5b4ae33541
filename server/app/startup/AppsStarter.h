#pragma once

#include "server/app/startup/ProcessesToRun.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CRunningPrograms;
class IStartupSystem;

// Starts the user's programs (the "Apps" entries) in order. An entry is skipped when its path
// has no file name, or when a program of that file name already runs and the entry does not
// allow another instance. A relative path is taken from the install folder. A pause asked for
// after a start is capped, so a damaged registry value cannot hold the start-up for days.
class CAppsStarter {
public:
    static constexpr std::uint32_t kMaxPauseMs = 60000;

    // Told the entry name before each start (the wait dialog's WM_COPYDATA).
    using Announce = std::function<void(const std::string& entryName)>;

    // The entries in the order given; the number of programs started.
    static int Run(const std::vector<std::unique_ptr<SProcessesToRun>>& entries, CRunningPrograms& running,
                   IStartupSystem& system, const std::string& programFolder, const Announce& announce);

private:
    static bool StartOne(const SProcessesToRun& entry, IStartupSystem& system, const std::string& programFolder);
};

#include "server/app/startup/AppsStarter.h"

#include "server/app/startup/InstallFolder.h"
#include "server/app/startup/RunningPrograms.h"
#include "server/app/startup/StartupSystem.h"

#include <algorithm>

int CAppsStarter::Run(const std::vector<std::unique_ptr<SProcessesToRun>>& entries, CRunningPrograms& running,
                      IStartupSystem& system, const std::string& programFolder, const Announce& announce)
{
    int started = 0;
    for (const auto& entry : entries) {
        const std::optional<std::string> fileName = CRunningPrograms::FileNameOf(entry->path);
        if (!fileName) {
            continue;
        }
        const bool known = running.Contains(*fileName);
        if (known && entry->allowMultiplyInstances == 0) {
            continue;
        }
        if (announce) {
            announce(entry->name);
        }
        // A failed start is not reported: the user's program is the user's.
        if (StartOne(*entry, system, programFolder)) {
            ++started;
        }
        if (entry->waitForStart != 0 && entry->pause > 0) {
            system.Sleep(std::min(entry->pause, kMaxPauseMs));
        }
        if (!known) {
            running.Add(*fileName);
        }
    }
    return started;
}

bool CAppsStarter::StartOne(const SProcessesToRun& entry, IStartupSystem& system, const std::string& programFolder)
{
    const std::optional<std::string> path = CInstallFolder::Resolve(programFolder, entry.path);
    std::uint32_t error = 0;
    return path && system.StartProgram(*path, programFolder, false, error).has_value();
}

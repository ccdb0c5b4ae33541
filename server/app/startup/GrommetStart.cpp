#include "server/app/startup/GrommetStart.h"

#include "server/app/startup/InstallFolder.h"
#include "server/app/startup/StartupSystem.h"

CGrommetStart::EOutcome CGrommetStart::Run(IStartupSystem& system, const std::string& installPath)
{
    const std::optional<std::string> path = CInstallFolder::ProgramPath(installPath, kProgram);
    std::uint32_t error = 0;
    const std::optional<std::uint32_t> process =
        path ? system.StartProgram(*path, CInstallFolder::Folder(installPath), true, error) : std::nullopt;
    if (!process) {
        system.Trace("CQuoriantRTApp", "InitInstance", "Error starting grommet! " + std::to_string(error) + " " + installPath);
        return notStarted;
    }
    if (system.EventExists(kEventName)) {
        return readyAtOnce;
    }
    for (int attempt = 0; attempt < kRetries; ++attempt) {
        system.Trace("", "Initialize", "Waiting for GROMMET start");
        system.Sleep(kRetryPauseMs);
        if (system.EventExists(kEventName)) {
            system.Trace("", "Initialize", "GROMMET started");
            if (system.WaitForProcessEnd(*process, kEndWaitMs)) {
                return ended;
            }
            system.Trace("", "Initialize", "GROMMET did not end within " + std::to_string(kEndWaitMs / 1000) + " s");
            return stillRunning;
        }
    }
    system.Trace("", "Initialize", "Unable to open GROMMET event");
    return eventNotFound;
}

#include "server/app/startup/TracewellStart.h"

#include "framework/afx/MessageBox.h"
#include "server/app/startup/InstallFolder.h"
#include "server/app/startup/StartupSystem.h"

std::uint32_t CTracewellStart::Run(IStartupSystem& system, bool ruvSysTrace, const std::string& programFolder)
{
    if (!ruvSysTrace || system.MappingExists(kMappingName)) {
        return 0;
    }
    const std::optional<std::string> path = CInstallFolder::ProgramPath(programFolder, kProgram);
    std::uint32_t error = 0;
    const std::optional<std::uint32_t> process =
        path ? system.StartProgram(*path, CInstallFolder::Folder(programFolder), true, error) : std::nullopt;
    if (!process) {
        AfxMessageBox("Error starting Tracewell! " + std::to_string(error) + " " + programFolder, afx::kMbOk,
                      "Quoriant RT");
        return 0;
    }
    return *process;
}

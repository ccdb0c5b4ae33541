#include "server/app/startup/StartFolders.h"

#include "framework/afx/MessageBox.h"
#include "server/app/startup/StartupSystem.h"

std::string CStartFolders::Apply(IStartupSystem& system, const std::string& installPath)
{
    const std::optional<std::string> current = system.GetCurrentFolder();
    if (current && current->size() <= kMaxFolderLength) {
        system.SetEnvironment(kVariable, *current + "\\");
    }
    if (installPath == "-1") {
        return std::string();
    }
    if (system.SetCurrentFolder(installPath)) {
        system.SetEnvironment(kVariable, installPath);
    } else {
        AfxMessageBox("Unable to set program directory!");
    }
    return installPath;
}

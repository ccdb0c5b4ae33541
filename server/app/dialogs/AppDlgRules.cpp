#include "server/app/dialogs/AppDlgRules.h"

#include "framework/afx/MessageBox.h"

bool CAppDlgRules::TakeBrowsedFile(const std::string& chosen, bool exists, std::string& path)
{
    if (!exists) {
        AfxMessageBox("Application doesn't exist!");
        return false;
    }
    path = chosen;
    return true;
}

bool CAppDlgRules::CheckOk(const std::string& name, const std::string& path, bool waitForStart, std::uint32_t pause)
{
    if (name.empty()) {
        AfxMessageBox("Please type name of appliction!");
        return false;
    }
    if (path.empty()) {
        AfxMessageBox("Please select application to strt!");
        return false;
    }
    if (waitForStart && pause == 0) {
        AfxMessageBox("Please type pause above 0 milliseconds!");
        return false;
    }
    return true;
}

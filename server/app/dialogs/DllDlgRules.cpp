#include "server/app/dialogs/DllDlgRules.h"

#include "framework/afx/MessageBox.h"

bool CDllDlgRules::TakeBrowsedFile(const std::string& chosen, bool exists, std::string& name, std::string& path)
{
    if (!exists) {
        AfxMessageBox("Dll doesn't exist!");
        return false;
    }
    path = chosen;
    if (name.empty()) {
        const std::size_t slash = chosen.rfind('\\');
        if (slash == std::string::npos) {
            name = chosen;
        } else if (slash + 1 < chosen.size()) {
            name = chosen.substr(slash + 1);
        }
    }
    return true;
}

bool CDllDlgRules::CheckOk(const std::string& name, const std::string& path)
{
    if (name.empty() || path.empty()) {
        AfxMessageBox("Please fill Path and Name of DLL!");
        return false;
    }
    return true;
}

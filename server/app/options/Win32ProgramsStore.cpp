#include "server/app/options/Win32ProgramsStore.h"

#include "server/app/options/RegistrySubkeys.h"
#include "server/app/startup/ProcessesToRun.h"
#include "server/feed/options/OptionValues.h"

#include <windows.h>

std::vector<std::string> CWin32ProgramsStore::Names()
{
    return RegistrySubkeyNames(std::string(kRegistryBaseKey) + "\\Apps");
}

bool CWin32ProgramsStore::DeleteEntry(const std::string& name)
{
    const LONG result = ::RegDeleteKeyA(HKEY_CURRENT_USER, SProcessesToRun::KeyName(name).c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

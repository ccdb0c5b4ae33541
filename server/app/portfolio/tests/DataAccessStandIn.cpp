#include "server/app/portfolio/tests/DataAccessStandIn.h"

#include "framework/testing/TestProcess.h"
#include "server/app/tests/MainWindowDriver.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string>

namespace data_access_stand_in {

bool Register()
{
    std::string path = DATA_ACCESS_PATH;
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    gui_driver::CTestProcess regsvr32;
    DWORD code = 1;
    return regsvr32.Start("regsvr32.exe /s \"" + path + "\"", zorv_driver::InstallFolder()) &&
           regsvr32.WaitForExit(60000, &code) && code == 0;
}

bool NoServerRunning()
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return false;
    }
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = ::Process32First(snapshot, &entry); more && !found; more = ::Process32Next(snapshot, &entry)) {
        found = _stricmp(entry.szExeFile, "ordam-server.exe") == 0;
    }
    ::CloseHandle(snapshot);
    return !found;
}

}  // namespace data_access_stand_in

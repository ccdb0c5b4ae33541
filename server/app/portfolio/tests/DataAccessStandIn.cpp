#include "server/app/portfolio/tests/DataAccessStandIn.h"

#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "neighbours/trading-platform/data-access/LocalServerStop.h"
#include "server/app/tests/MainWindowDriver.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string>

namespace data_access_stand_in {

namespace {

// The server ends within a poll of its loop once asked; the limit leaves room for a loaded
// machine.
constexpr DWORD kServerEndMs = 60000;

}  // namespace

namespace {

bool RunRegsvr32(const std::string& switches)
{
    const std::string path = gui_driver::GetBuildPath(DATA_ACCESS_PATH);
    gui_driver::CTestProcess regsvr32;
    DWORD code = 1;
    return regsvr32.Start("regsvr32.exe " + switches + " \"" + path + "\"", zorv_driver::InstallFolder()) &&
           regsvr32.WaitForExit(60000, &code) && code == 0;
}

}  // namespace

bool Register()
{
    return RunRegsvr32("/s");
}

bool Unregister()
{
    return RunRegsvr32("/u /s");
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

bool EndServer()
{
    if (NoServerRunning()) {
        return true;
    }
    HANDLE stop = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, DataAccessLocalServer::kStopEventName);
    if (stop == nullptr) {
        return gui_driver::WaitUntil(NoServerRunning, kServerEndMs);  // it was just ending
    }
    ::SetEvent(stop);
    const bool ended = gui_driver::WaitUntil(NoServerRunning, kServerEndMs);
    ::CloseHandle(stop);
    return ended;
}

}  // namespace data_access_stand_in

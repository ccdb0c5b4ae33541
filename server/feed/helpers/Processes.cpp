#include "server/feed/helpers/Processes.h"

#include "server/feed/helpers/ProcessPinning.h"
#include "server/feed/helpers/SystemLibrary.h"
#include "server/feed/helpers/Win32ProcessAffinity.h"

#include <string>
#include <vector>

namespace {

using EnumProcessesFn = BOOL(WINAPI*)(DWORD*, DWORD, DWORD*);
using EnumProcessModulesFn = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, DWORD*);
using GetModuleFileNameExFn = DWORD(WINAPI*)(HANDLE, HMODULE, LPSTR, DWORD);
// The task callback of the VDM library returns TRUE to stop.
using TaskEnumFn = BOOL(WINAPI*)(DWORD threadId, WORD module16, WORD task16, char* moduleName, char* fileName,
                                 LPARAM lParam);
using VdmEnumTaskWowExFn = INT(WINAPI*)(DWORD processId, TaskEnumFn callback, LPARAM lParam);

struct TaskWalk {
    ProcessEnumCallback callback;
    DWORD processId;
    LPARAM lParam;
    bool stopped;
};

BOOL WINAPI OnTask(DWORD, WORD, WORD task16, char*, char* fileName, LPARAM lParam)
{
    auto* walk = reinterpret_cast<TaskWalk*>(lParam);
    walk->stopped = !walk->callback(walk->processId, task16, fileName != nullptr ? fileName : "", walk->lParam);
    return walk->stopped ? TRUE : FALSE;
}

std::vector<DWORD> ProcessIds(EnumProcessesFn enumProcesses)
{
    std::vector<DWORD> ids(1024);
    for (;;) {
        DWORD bytes = 0;
        const DWORD capacity = static_cast<DWORD>(ids.size() * sizeof(DWORD));
        if (!enumProcesses(ids.data(), capacity, &bytes)) {
            return {};
        }
        if (bytes < capacity) {
            ids.resize(bytes / sizeof(DWORD));
            return ids;
        }
        ids.resize(ids.size() * 2);  // a full buffer may have cut the list
    }
}

bool EndsWithNtvdm(const std::string& path)
{
    static const char kName[] = "NTVDM.EXE";
    const std::size_t length = sizeof kName - 1;
    return path.size() >= length && ::lstrcmpiA(path.c_str() + path.size() - length, kName) == 0;
}

BOOL PinIfTrader(DWORD processId, WORD, const char* path, LPARAM)
{
    CWin32ProcessAffinity affinity;
    CProcessPinning::PinIfTrader(processId, path, affinity);
    return TRUE;
}

}  // namespace

void EnumerateProcesses(ProcessEnumCallback callback, LPARAM lParam)
{
    const CSystemLibrary psapi("PSAPI.DLL");
    const CSystemLibrary vdmdbg("VDMDBG.DLL");
    const auto enumProcesses = psapi.Get<EnumProcessesFn>("EnumProcesses");
    const auto enumModules = psapi.Get<EnumProcessModulesFn>("EnumProcessModules");
    const auto moduleFileName = psapi.Get<GetModuleFileNameExFn>("GetModuleFileNameExA");
    const auto enumTasks = vdmdbg.Get<VdmEnumTaskWowExFn>("VDMEnumTaskWOWEx");
    if (callback == nullptr || !enumProcesses || !enumModules || !moduleFileName || !enumTasks) {
        return;
    }
    for (DWORD id : ProcessIds(enumProcesses)) {
        const HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
        if (process == nullptr) {
            continue;
        }
        HMODULE first = nullptr;
        DWORD needed = 0;
        char path[MAX_PATH + 1] = {};
        const bool named = enumModules(process, &first, sizeof first, &needed) &&
                           moduleFileName(process, first, path, MAX_PATH) > 0;
        ::CloseHandle(process);
        if (!named) {
            continue;
        }
        if (!callback(id, 0, path, lParam)) {
            return;
        }
        if (EndsWithNtvdm(path)) {
            TaskWalk walk{callback, id, lParam, false};
            enumTasks(id, &OnTask, reinterpret_cast<LPARAM>(&walk));
            if (walk.stopped) {
                return;
            }
        }
    }
}

void PinTraderProcesses()
{
    EnumerateProcesses(&PinIfTrader, 0);
}

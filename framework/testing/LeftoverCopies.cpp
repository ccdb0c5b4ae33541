#include "framework/testing/LeftoverCopies.h"

#include "framework/testing/ProcessList.h"

#include <cstdio>

namespace gui_driver {

namespace {

ULONGLONG CreationTime(HANDLE process)
{
    FILETIME created = {};
    FILETIME exited = {};
    FILETIME kernel = {};
    FILETIME user = {};
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        return 0;
    }
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// True while the program that started `child` still runs. Process ids are reused, so a
// "parent" younger than the child is another program that took the id of the ended one.
bool StarterRuns(DWORD parentPid, HANDLE child)
{
    HANDLE parent = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, parentPid);
    if (parent == nullptr) {
        return false;
    }
    const bool runs = ::WaitForSingleObject(parent, 0) == WAIT_TIMEOUT && CreationTime(parent) <= CreationTime(child);
    ::CloseHandle(parent);
    return runs;
}

// One pass over the running copies; `ended` counts the copies it ended.
bool EndLeftoversOnce(const std::string& exeName, DWORD timeoutMs, int& ended)
{
    bool allGone = true;
    for (const SProcessEntry& copy : FindProcesses(exeName)) {
        HANDLE process = ::OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE,
                                       copy.pid);
        if (process == nullptr) {
            continue;  // it has just ended
        }
        const bool ours = copy.parentPid == ::GetCurrentProcessId();
        if (ours || !StarterRuns(copy.parentPid, process)) {
            const std::string starter =
                ours ? "this test program" : "pid " + std::to_string(copy.parentPid) + ", which has ended";
            std::fprintf(stderr, "test: an earlier %s (pid %lu, started by %s) still runs; ending it\n",
                         exeName.c_str(), copy.pid, starter.c_str());
            ::TerminateProcess(process, 1);
            ++ended;
            if (::WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) {
                std::fprintf(stderr, "test: %s (pid %lu) did not end within %lu ms\n", exeName.c_str(), copy.pid,
                             timeoutMs);
                allGone = false;
            }
        }
        ::CloseHandle(process);
    }
    return allGone;
}

}  // namespace

bool EndLeftoverCopies(const std::string& exeName, DWORD timeoutMs)
{
    // A copy started by another copy is a leftover only once its starter has been ended.
    for (int pass = 0; pass < 8; ++pass) {
        int ended = 0;
        if (!EndLeftoversOnce(exeName, timeoutMs, ended)) {
            return false;
        }
        if (ended == 0) {
            break;
        }
    }
    return true;
}

}  // namespace gui_driver

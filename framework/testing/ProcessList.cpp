#include "framework/testing/ProcessList.h"

#include <tlhelp32.h>

namespace gui_driver {

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    return ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

}  // namespace

std::vector<SProcessEntry> ListProcesses()
{
    std::vector<SProcessEntry> found;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return found;
    }
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
        found.push_back(SProcessEntry{entry.th32ProcessID, entry.th32ParentProcessID, entry.szExeFile});
    }
    ::CloseHandle(snapshot);
    return found;
}

std::vector<SProcessEntry> FindProcesses(const std::string& exeName)
{
    std::vector<SProcessEntry> found;
    for (const SProcessEntry& process : ListProcesses()) {
        if (SameName(process.exeName, exeName)) {
            found.push_back(process);
        }
    }
    return found;
}

std::string DescribeProcesses(const std::vector<SProcessEntry>& processes)
{
    std::string text;
    for (const SProcessEntry& process : processes) {
        text += (text.empty() ? "" : ", ") + process.exeName + " (pid " + std::to_string(process.pid) + ")";
    }
    return text.empty() ? "none" : text;
}

}  // namespace gui_driver

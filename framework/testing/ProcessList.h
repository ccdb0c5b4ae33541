#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The processes of the Wine prefix, for the test launcher and the drivers: what a test left
// running, and the copies of a program it is about to start.
namespace gui_driver {

struct SProcessEntry {
    DWORD pid = 0;
    DWORD parentPid = 0;
    std::string exeName;  // the file name alone ("zorv.exe")
};

std::vector<SProcessEntry> ListProcesses();
// The running processes whose file name is `exeName` (any case).
std::vector<SProcessEntry> FindProcesses(const std::string& exeName);
// "fnk.exe (pid 42), zorv.exe (pid 40)"; "none" for none.
std::string DescribeProcesses(const std::vector<SProcessEntry>& processes);

}  // namespace gui_driver

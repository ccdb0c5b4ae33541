#pragma once

#include <windows.h>

#include <string>

namespace gui_driver {

// A program started by a test. A test that fails half-way must not leave its program running
// for the next one, so the destructor ends a program that is still there.
class CTestProcess {
public:
    CTestProcess() = default;
    ~CTestProcess();
    CTestProcess(const CTestProcess&) = delete;
    CTestProcess& operator=(const CTestProcess&) = delete;

    // Starts `commandLine` (program path first, quoted when it holds spaces) in `folder`
    // (empty: ours). With an `outputPath`, the program's standard output and error go to that
    // file, emptied first and open to readers, so a test reads what it printed while it runs.
    // False when it could not start (GetLastError says why).
    bool Start(const std::string& commandLine, const std::string& folder = std::string(),
               const std::string& outputPath = std::string());

    HANDLE GetHandle() const { return m_process; }
    DWORD GetPid() const { return m_pid; }
    bool IsRunning() const;
    // True when the program ended within `timeoutMs`; its exit code in *exitCode.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr) const;
    void Terminate();

private:
    HANDLE m_process = nullptr;
    DWORD m_pid = 0;
};

// The folder of the running program, with a trailing backslash: the programs a test drives
// are built beside it.
std::string GetProgramFolder();
// A path the build compiled in, with backslashes: an absolute one as it stands, a relative one
// (the scenes carry those, so a build folder copied or moved still finds its programs) taken
// from this program's own folder.
std::string GetBuildPath(const std::string& path);

}  // namespace gui_driver

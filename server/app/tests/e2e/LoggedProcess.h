#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zorv_e2e {

// A console program started by a test with its standard output and error written to a file,
// so the test can read what the program printed so far while it still runs. A test that fails
// half-way must not leave the program running for the next one: the destructor ends it.
class CLoggedProcess {
public:
    CLoggedProcess() = default;
    ~CLoggedProcess();
    CLoggedProcess(const CLoggedProcess&) = delete;
    CLoggedProcess& operator=(const CLoggedProcess&) = delete;

    // Starts `commandLine` in `folder` (empty: ours), its output going to `logPath`, which is
    // emptied first. False when either could not be done.
    bool Start(const std::string& commandLine, const std::string& logPath, const std::string& folder = std::string());

    // Every whole line printed so far, without line ends.
    std::vector<std::string> Lines() const;
    // The whole output so far, for failure messages.
    std::string Text() const;

    bool IsRunning() const;
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr) const;
    void Terminate();

private:
    HANDLE m_process = nullptr;
    std::string m_logPath;
};

}  // namespace zorv_e2e

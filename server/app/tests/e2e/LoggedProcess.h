#pragma once

#include "framework/testing/TestProcess.h"

#include <string>
#include <vector>

namespace zorv_e2e {

// A console program started by a test with its standard output and error written to a file,
// so the test can read what the program printed so far while it still runs.
class CLoggedProcess : public gui_driver::CTestProcess {
public:
    // Starts `commandLine` in `folder` (empty: ours), its output going to `logPath`, which is
    // emptied first. False when either could not be done.
    bool Start(const std::string& commandLine, const std::string& logPath, const std::string& folder = std::string());

    // Every whole line printed so far, without line ends.
    std::vector<std::string> Lines() const;
    // The whole output so far, for failure messages.
    std::string Text() const;

private:
    std::string m_logPath;
};

}  // namespace zorv_e2e

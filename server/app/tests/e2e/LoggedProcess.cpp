#include "server/app/tests/e2e/LoggedProcess.h"

#include "framework/testing/FileText.h"

namespace zorv_e2e {

CLoggedProcess::~CLoggedProcess()
{
    Terminate();
}

bool CLoggedProcess::Start(const std::string& commandLine, const std::string& logPath, const std::string& folder)
{
    Terminate();
    m_logPath = logPath;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // Shared for reading, so the test reads the log while the program writes it.
    HANDLE log = ::CreateFileA(logPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) {
        return false;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = log;
    startup.hStdError = log;
    PROCESS_INFORMATION process = {};
    std::string line = commandLine;  // CreateProcess may write into it
    const BOOL started = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    ::CloseHandle(log);
    if (!started) {
        return false;
    }
    ::CloseHandle(process.hThread);
    m_process = process.hProcess;
    return true;
}

std::string CLoggedProcess::Text() const
{
    return gui_driver::ReadFileText(m_logPath).value_or(std::string());
}

std::vector<std::string> CLoggedProcess::Lines() const
{
    std::vector<std::string> lines;
    const std::string text = Text();
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool CLoggedProcess::IsRunning() const
{
    return m_process != nullptr && ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

bool CLoggedProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const
{
    if (m_process == nullptr || ::WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0) {
        return false;
    }
    if (exitCode != nullptr) {
        ::GetExitCodeProcess(m_process, exitCode);
    }
    return true;
}

void CLoggedProcess::Terminate()
{
    if (m_process == nullptr) {
        return;
    }
    if (IsRunning()) {
        ::TerminateProcess(m_process, 1);
        ::WaitForSingleObject(m_process, 5000);
    }
    ::CloseHandle(m_process);
    m_process = nullptr;
}

}  // namespace zorv_e2e

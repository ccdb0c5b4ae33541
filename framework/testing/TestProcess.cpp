#include "framework/testing/TestProcess.h"

#include "framework/testing/WaitUntil.h"

#include <cstdio>

namespace gui_driver {

CTestProcess::~CTestProcess()
{
    Terminate();
}

bool CTestProcess::Start(const std::string& commandLine, const std::string& folder, const std::string& outputPath)
{
    Terminate();
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    HANDLE output = INVALID_HANDLE_VALUE;
    if (!outputPath.empty()) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        output = ::CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output == INVALID_HANDLE_VALUE) {
            return false;
        }
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = output;
    }
    PROCESS_INFORMATION process = {};
    // Wine ends a desktop's explorer when the desktop's last program leaves, and a program
    // started on it just then fails with ERROR_INTERNAL_ERROR before it runs a line; on a busy
    // machine a test can start its next program in that moment. Only that error is tried again.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 40 && !started; ++attempt) {
        if (attempt > 0) {
            if (::GetLastError() != ERROR_INTERNAL_ERROR) {
                break;
            }
            ::Sleep(250);
        }
        std::string line = commandLine;  // CreateProcess may write into it
        started = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, output != INVALID_HANDLE_VALUE, 0, nullptr,
                                   folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    }
    if (output != INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(output);  // the program holds its own copy
        ::SetLastError(error);
    }
    if (!started) {
        return false;
    }
    ::CloseHandle(process.hThread);
    m_process = process.hProcess;
    m_pid = process.dwProcessId;
    return true;
}

bool CTestProcess::IsRunning() const
{
    return m_process != nullptr && ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

bool CTestProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const
{
    if (m_process == nullptr || ::WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0) {
        return false;
    }
    if (exitCode != nullptr) {
        ::GetExitCodeProcess(m_process, exitCode);
    }
    return true;
}

void CTestProcess::Terminate()
{
    if (m_process == nullptr) {
        return;
    }
    if (IsRunning()) {
        ::TerminateProcess(m_process, 1);
        // The next start meets a copy that is still there (EndLeftoverCopies ends it); say so.
        if (::WaitForSingleObject(m_process, kDefaultTimeoutMs) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "test: process %lu did not end within %lu s of being ended\n", m_pid,
                         kDefaultTimeoutMs / 1000);
        }
    }
    ::CloseHandle(m_process);
    m_process = nullptr;
    m_pid = 0;
}

std::string GetProgramFolder()
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

std::string GetBuildPath(const std::string& path)
{
    const bool absolute = path.size() > 1 && (path[1] == ':' || path[0] == '/' || path[0] == '\\');
    std::string full = absolute ? path : GetProgramFolder() + path;
    for (char& c : full) {
        c = c == '/' ? '\\' : c;
    }
    return full;
}

}  // namespace gui_driver

#include "neighbours/trading-platform/client/PlatformHostProcess.h"

#include <algorithm>
#include <fstream>

std::string WindowsPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

CPlatformHostProcess::CPlatformHostProcess(const std::string& hostPath, const std::string& pluginPath,
                                           const std::string& logPath, const std::string& extraArguments)
    : logPath_(logPath)
{
    const std::string suffix = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
    readyName_ = "PlatformHostReady-" + suffix;
    stopName_ = "PlatformHostStop-" + suffix;
    command_ = "\"" + WindowsPath(hostPath) + "\" --plugin \"" + WindowsPath(pluginPath) + "\" --log \"" +
               WindowsPath(logPath) + "\" --ready " + readyName_ + " --stop " + stopName_ + " " + extraArguments;
}

CPlatformHostProcess::~CPlatformHostProcess()
{
    if (process_.hProcess) {
        Stop();
    }
    if (ready_)
        CloseHandle(ready_);
    for (HANDLE event : {stop_, held_, release_}) {
        if (event)
            CloseHandle(event);
    }
}

bool CPlatformHostProcess::Start()
{
    ready_ = CreateEventA(nullptr, TRUE, FALSE, readyName_.c_str());
    stop_ = CreateEventA(nullptr, TRUE, FALSE, stopName_.c_str());
    held_ = CreateEventA(nullptr, TRUE, FALSE, (readyName_ + "-held").c_str());
    release_ = CreateEventA(nullptr, TRUE, FALSE, (stopName_ + "-release").c_str());
    if (!ready_ || !stop_ || !held_ || !release_)
        return false;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string command = command_;
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
        return false;
    HANDLE waits[2] = {ready_, process_.hProcess};
    return WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
}

int CPlatformHostProcess::Stop()
{
    if (!process_.hProcess)
        return -1;
    SetEvent(stop_);
    SetEvent(release_);
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process_.hProcess, 20000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process_.hProcess, &code);
    else
        TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = PROCESS_INFORMATION{};
    return static_cast<int>(code);
}

bool CPlatformHostProcess::SendStopNotice()
{
    if (!process_.hProcess)
        return false;
    SetEvent(stop_);
    HANDLE waits[2] = {held_, process_.hProcess};
    return WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
}

std::vector<std::string> CPlatformHostProcess::LogLines() const
{
    std::ifstream in(logPath_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Starts the platform host (server.exe) with the plug-in loaded, waits until it has sent
// its start notice, and ends it again; for the plug-in's tests and benchmark.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CPlatformHostProcess {
public:
    // `extraArguments` are passed on as they stand ("--build other", "--answer 65536").
    CPlatformHostProcess(const std::string& hostPath, const std::string& pluginPath, const std::string& logPath,
                         const std::string& extraArguments = std::string());
    ~CPlatformHostProcess();

    // Starts the host and waits (up to 20 s) for its ready signal.
    bool Start();
    // Asks the host to send notice 4 and unload; its exit code, or -1 when it does not end
    // within 20 s.
    int Stop();
    // For a host started with --hold 1: asks for the stop notice and waits (up to 20 s) until
    // the host has sent it and holds before unloading the plug-in; Stop lets it go on.
    bool SendStopNotice();
    // The supplier log's lines.
    std::vector<std::string> LogLines() const;

private:
    std::string command_;
    std::string logPath_;
    std::string readyName_;
    std::string stopName_;
    HANDLE ready_ = nullptr;
    HANDLE stop_ = nullptr;
    HANDLE held_ = nullptr;
    HANDLE release_ = nullptr;
    PROCESS_INFORMATION process_{};
};

// Backslashes for Windows paths handed in with forward slashes by the build.
std::string WindowsPath(std::string path);

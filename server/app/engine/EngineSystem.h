#pragma once

#include <string>

// What the collection engine takes from the system besides the threads and windows.
class IEngineSystem {
public:
    virtual ~IEngineSystem() = default;

    // Waits on the main thread; messages that other threads send to it are handled meanwhile.
    virtual void Sleep(unsigned milliseconds) = 0;
    // The program folder; "-1" when it could not be read.
    virtual std::string InstallPath() = 0;
    virtual bool SetCurrentFolder(const std::string& folder) = 0;
    // Keeps the trading programs on their processors.
    virtual void PinTraderProcesses() = 0;
    virtual void Trace(const char* className, const char* function, const std::string& text) = 0;
};

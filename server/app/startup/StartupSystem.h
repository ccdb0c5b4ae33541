#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the start-up takes from the system: named events, starting programs, waiting, the
// current folder and the environment, the log viewer's mapping, and trace lines. The Windows
// build implements it with the Win32 calls; tests answer it.
class IStartupSystem {
public:
    virtual ~IStartupSystem() = default;

    // Opens the named event and closes it again; true when it exists.
    virtual bool EventExists(const std::string& name) = 0;
    // Creates the named event (manual reset, not signalled) and keeps it open for the life of
    // the process; false when it could not be created.
    virtual bool CreateInstanceEvent(const std::string& name) = 0;
    // Starts the program at a full path with no command line; its process id, or nothing with
    // the Windows error number in `error`.
    virtual std::optional<std::uint32_t> StartProgram(const std::string& path, const std::string& workingFolder,
                                                      bool inheritHandles, std::uint32_t& error) = 0;
    // Waits for the process to end; false when it still runs after `timeoutMs`.
    virtual bool WaitForProcessEnd(std::uint32_t processId, std::uint32_t timeoutMs) = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    virtual void Trace(const std::string& className, const std::string& function, const std::string& message) = 0;

    virtual std::optional<std::string> GetCurrentFolder() = 0;
    virtual bool SetCurrentFolder(const std::string& folder) = 0;
    virtual void SetEnvironment(const std::string& name, const std::string& value) = 0;
    // Whether the named file mapping can be opened for writing.
    virtual bool MappingExists(const std::string& name) = 0;
};

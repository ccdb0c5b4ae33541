#pragma once

#include "server/app/startup/RegistryKey.h"
#include "server/app/startup/StartupSystem.h"
#include "server/feed/options/BFRegistry.h"

#include <windows.h>

// The start-up's system calls on Win32: named events, CreateProcess, waits, the current folder,
// the environment, the log viewer's mapping and trace lines.
class CWin32StartupSystem : public IStartupSystem {
public:
    ~CWin32StartupSystem() override;

    bool EventExists(const std::string& name) override;
    bool CreateInstanceEvent(const std::string& name) override;
    std::optional<std::uint32_t> StartProgram(const std::string& path, const std::string& workingFolder,
                                              bool inheritHandles, std::uint32_t& error) override;
    bool WaitForProcessEnd(std::uint32_t processId, std::uint32_t timeoutMs) override;
    void Sleep(std::uint32_t milliseconds) override;
    void Trace(const std::string& className, const std::string& function, const std::string& message) override;
    std::optional<std::string> GetCurrentFolder() override;
    bool SetCurrentFolder(const std::string& folder) override;
    void SetEnvironment(const std::string& name, const std::string& value) override;
    bool MappingExists(const std::string& name) override;

private:
    HANDLE m_instanceEvent = nullptr;  // open for the life of the process, so a second copy sees it
};

// A key under HKEY_CURRENT_USER through the registry wrapper.
class CWin32RegistryKey : public IRegistryKey {
public:
    CWin32RegistryKey() : m_registry(HKEY_CURRENT_USER) {}

    bool OpenKey(const std::string& subKey) override;
    bool CreateKey(const std::string& subKey) override;
    void CloseKey() override;
    bool GetStringValue(const std::string& name, std::string& out) override;
    bool GetDwordValue(const std::string& name, std::uint32_t& out) override;
    bool SetStringValue(const std::string& name, const std::string& text) override;
    bool SetDwordValue(const std::string& name, std::uint32_t value) override;

private:
    CBFRegistry m_registry;
};

#pragma once

#include "server/app/startup/RegistryKey.h"
#include "server/app/startup/StartupSystem.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The system as the start-up tests see it: events that exist (or appear after some looks),
// programs that start or fail, and a log of every call in order.
class CFakeStartupSystem : public IStartupSystem {
public:
    bool EventExists(const std::string& name) override;
    bool CreateInstanceEvent(const std::string& name) override;
    std::optional<std::uint32_t> StartProgram(const std::string& path, const std::string& workingFolder,
                                              bool inheritHandles, std::uint32_t& error) override;
    bool WaitForProcessEnd(std::uint32_t processId, std::uint32_t timeoutMs) override;
    void Sleep(std::uint32_t milliseconds) override;
    void Trace(const std::string& className, const std::string& function, const std::string& message) override;
    std::optional<std::string> GetCurrentFolder() override { return currentFolder; }
    bool SetCurrentFolder(const std::string& folder) override;
    void SetEnvironment(const std::string& name, const std::string& value) override;
    bool MappingExists(const std::string& name) override { return mappings.count(name) != 0; }

    std::set<std::string> events;
    // An event that appears at its n-th look (1 = the first).
    std::map<std::string, int> eventAppearsAt;
    std::map<std::string, int> looks;
    std::set<std::string> failingPrograms;
    bool createFails = false;
    bool processEnds = true;
    bool setFolderFails = false;
    std::optional<std::string> currentFolder = std::string("C:\\Users\\me");
    std::set<std::string> mappings;
    std::map<std::string, std::string> environment;

    std::vector<std::string> calls;
    std::vector<std::string> traces;
    std::vector<std::string> started;
    std::vector<std::uint32_t> sleeps;
};

// A registry key kept in memory; the values of every key live in a shared store.
class CMemoryRegistryKey : public IRegistryKey {
public:
    struct SStore {
        std::set<std::string> keys;
        std::map<std::string, std::map<std::string, std::string>> strings;
        std::map<std::string, std::map<std::string, std::uint32_t>> dwords;
    };

    explicit CMemoryRegistryKey(SStore& store) : m_store(store) {}

    bool OpenKey(const std::string& subKey) override;
    bool CreateKey(const std::string& subKey) override;
    void CloseKey() override { m_open.clear(); }
    bool GetStringValue(const std::string& name, std::string& out) override;
    bool GetDwordValue(const std::string& name, std::uint32_t& out) override;
    bool SetStringValue(const std::string& name, const std::string& text) override;
    bool SetDwordValue(const std::string& name, std::uint32_t value) override;

private:
    SStore& m_store;
    std::string m_open;
};

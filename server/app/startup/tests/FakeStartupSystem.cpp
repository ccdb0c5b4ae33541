#include "server/app/startup/tests/FakeStartupSystem.h"

bool CFakeStartupSystem::EventExists(const std::string& name)
{
    calls.push_back("open " + name);
    const int look = ++looks[name];
    const auto appears = eventAppearsAt.find(name);
    return events.count(name) != 0 || (appears != eventAppearsAt.end() && look >= appears->second);
}

bool CFakeStartupSystem::CreateInstanceEvent(const std::string& name)
{
    calls.push_back("create " + name);
    if (createFails) {
        return false;
    }
    events.insert(name);
    return true;
}

std::optional<std::uint32_t> CFakeStartupSystem::StartProgram(const std::string& path, const std::string& workingFolder,
                                                              bool inheritHandles, std::uint32_t& error)
{
    calls.push_back("start " + path + " in " + workingFolder + (inheritHandles ? " inherit" : ""));
    if (failingPrograms.count(path) != 0) {
        error = 2;
        return std::nullopt;
    }
    started.push_back(path);
    return static_cast<std::uint32_t>(100 + started.size());
}

bool CFakeStartupSystem::WaitForProcessEnd(std::uint32_t processId, std::uint32_t timeoutMs)
{
    calls.push_back("wait " + std::to_string(processId) + " " + std::to_string(timeoutMs));
    return processEnds;
}

void CFakeStartupSystem::Sleep(std::uint32_t milliseconds)
{
    calls.push_back("sleep " + std::to_string(milliseconds));
    sleeps.push_back(milliseconds);
}

void CFakeStartupSystem::Trace(const std::string& className, const std::string& function, const std::string& message)
{
    traces.push_back(className + "::" + function + ": " + message);
}

bool CFakeStartupSystem::SetCurrentFolder(const std::string& folder)
{
    calls.push_back("cd " + folder);
    if (setFolderFails) {
        return false;
    }
    currentFolder = folder;
    return true;
}

void CFakeStartupSystem::SetEnvironment(const std::string& name, const std::string& value)
{
    calls.push_back("set " + name + "=" + value);
    environment[name] = value;
}

bool CMemoryRegistryKey::OpenKey(const std::string& subKey)
{
    if (m_store.keys.count(subKey) == 0) {
        return false;
    }
    m_open = subKey;
    return true;
}

bool CMemoryRegistryKey::CreateKey(const std::string& subKey)
{
    m_store.keys.insert(subKey);
    return OpenKey(subKey);
}

bool CMemoryRegistryKey::GetStringValue(const std::string& name, std::string& out)
{
    const auto& values = m_store.strings[m_open];
    const auto found = values.find(name);
    if (m_open.empty() || found == values.end()) {
        return false;
    }
    out = found->second;
    return true;
}

bool CMemoryRegistryKey::GetDwordValue(const std::string& name, std::uint32_t& out)
{
    const auto& values = m_store.dwords[m_open];
    const auto found = values.find(name);
    if (m_open.empty() || found == values.end()) {
        return false;
    }
    out = found->second;
    return true;
}

bool CMemoryRegistryKey::SetStringValue(const std::string& name, const std::string& text)
{
    if (m_open.empty()) {
        return false;
    }
    m_store.strings[m_open][name] = text;
    return true;
}

bool CMemoryRegistryKey::SetDwordValue(const std::string& name, std::uint32_t value)
{
    if (m_open.empty()) {
        return false;
    }
    m_store.dwords[m_open][name] = value;
    return true;
}

#include "server/app/Win32StartupSystem.h"

#include "server/feed/logging/LogTrace.h"

CWin32StartupSystem::~CWin32StartupSystem()
{
    if (m_instanceEvent != nullptr) {
        ::CloseHandle(m_instanceEvent);
    }
}

bool CWin32StartupSystem::EventExists(const std::string& name)
{
    HANDLE event = ::OpenEventA(SYNCHRONIZE, FALSE, name.c_str());
    if (event == nullptr) {
        return false;
    }
    ::CloseHandle(event);
    return true;
}

bool CWin32StartupSystem::CreateInstanceEvent(const std::string& name)
{
    ::SetLastError(ERROR_SUCCESS);
    HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    if (event == nullptr) {
        return false;
    }
    // Another copy made it between our look and this creation: this copy does not own it.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(event);
        return false;
    }
    ::ResetEvent(event);
    m_instanceEvent = event;
    return true;
}

std::optional<std::uint32_t> CWin32StartupSystem::StartProgram(const std::string& path,
                                                               const std::string& workingFolder, bool inheritHandles,
                                                               std::uint32_t& error)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, inheritHandles ? TRUE : FALSE,
                          NORMAL_PRIORITY_CLASS, nullptr, workingFolder.empty() ? nullptr : workingFolder.c_str(),
                          &startup, &info)) {
        error = ::GetLastError();
        return std::nullopt;
    }
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return info.dwProcessId;
}

bool CWin32StartupSystem::WaitForProcessEnd(std::uint32_t processId, std::uint32_t timeoutMs)
{
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (process == nullptr) {
        return true;  // gone already
    }
    const DWORD waited = ::WaitForSingleObject(process, timeoutMs);
    ::CloseHandle(process);
    return waited != WAIT_TIMEOUT;
}

void CWin32StartupSystem::Sleep(std::uint32_t milliseconds)
{
    ::Sleep(milliseconds);
}

void CWin32StartupSystem::Trace(const std::string& className, const std::string& function, const std::string& message)
{
    LogTrace(className.c_str(), function.c_str(), message.c_str());
}

std::optional<std::string> CWin32StartupSystem::GetCurrentFolder()
{
    char folder[1001] = {};
    const DWORD length = ::GetCurrentDirectoryA(1000, folder);
    if (length == 0 || length > 1000) {
        return std::nullopt;
    }
    return std::string(folder, length);
}

bool CWin32StartupSystem::SetCurrentFolder(const std::string& folder)
{
    return ::SetCurrentDirectoryA(folder.c_str()) != FALSE;
}

void CWin32StartupSystem::SetEnvironment(const std::string& name, const std::string& value)
{
    ::SetEnvironmentVariableA(name.c_str(), value.c_str());
}

bool CWin32StartupSystem::MappingExists(const std::string& name)
{
    HANDLE mapping = ::OpenFileMappingA(FILE_MAP_WRITE, FALSE, name.c_str());
    if (mapping == nullptr) {
        return false;
    }
    ::CloseHandle(mapping);
    return true;
}

bool CWin32RegistryKey::OpenKey(const std::string& subKey)
{
    return m_registry.OpenKey(HKEY_CURRENT_USER, subKey.c_str()) != FALSE;
}

bool CWin32RegistryKey::CreateKey(const std::string& subKey)
{
    return m_registry.CreateKey(HKEY_CURRENT_USER, subKey.c_str()) != FALSE;
}

void CWin32RegistryKey::CloseKey()
{
    m_registry.CloseKey();
}

bool CWin32RegistryKey::GetStringValue(const std::string& name, std::string& out)
{
    return m_registry.GetStringValue(name.c_str(), out) != FALSE;
}

bool CWin32RegistryKey::GetDwordValue(const std::string& name, std::uint32_t& out)
{
    return m_registry.GetDwordValue(name.c_str(), out) != FALSE;
}

bool CWin32RegistryKey::SetStringValue(const std::string& name, const std::string& text)
{
    return m_registry.SetStringValue(name.c_str(), text) != FALSE;
}

bool CWin32RegistryKey::SetDwordValue(const std::string& name, std::uint32_t value)
{
    return m_registry.SetDwordValue(name.c_str(), value) != FALSE;
}

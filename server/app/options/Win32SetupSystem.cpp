#include "server/app/options/Win32SetupSystem.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace {

typedef BOOL(WINAPI* InstallLomFn)(const wchar_t* folder);
typedef BOOL(WINAPI* UnInstallLomFn)();

const char kCurrentVersionKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\";
const char kPlatformKey[] = "SOFTWARE\\Parvell\\LombergLite\\";

// The library for one call: loaded from its full path, freed when the call is done.
class CSetupModule {
public:
    explicit CSetupModule(const std::string& path)
        : m_module(::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
    {
    }
    ~CSetupModule()
    {
        if (m_module != nullptr) {
            ::FreeLibrary(m_module);
        }
    }
    CSetupModule(const CSetupModule&) = delete;
    CSetupModule& operator=(const CSetupModule&) = delete;

    void* Export(const char* name) const
    {
        return m_module == nullptr ? nullptr : reinterpret_cast<void*>(::GetProcAddress(m_module, name));
    }

private:
    HMODULE m_module;
};

std::wstring ToWide(const std::string& text)
{
    const int length = ::MultiByteToWideChar(CP_THREAD_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) {
        return std::wstring();
    }
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(CP_THREAD_ACP, 0, text.c_str(), -1, wide.data(), length);
    return std::wstring(wide.data());
}

}  // namespace

CWin32SetupSystem::CWin32SetupSystem(std::string installFolder) : m_installFolder(std::move(installFolder)) {}

// Always a full path: a bare or relative name would let the loader's search order pick the file.
std::string CWin32SetupSystem::SetupLibraryPath()
{
    std::string path = m_installFolder;
    if (!path.empty() && path.back() != '\\' && path.back() != '/') {
        path += '\\';
    }
    path += kLibraryName;
    char full[MAX_PATH] = {};
    const DWORD length = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length == 0 || length >= MAX_PATH ? std::string() : std::string(full, length);
}

std::optional<std::string> CWin32SetupSystem::ReadProgramFilesDir()
{
    char buffer[MAX_PATH] = {};
    DWORD size = sizeof buffer;
    if (::RegGetValueA(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir", RRF_RT_REG_SZ, nullptr, buffer,
                       &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(buffer);
}

bool CWin32SetupSystem::WriteTemplateFile(const std::string& value)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPlatformKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG written = ::RegSetValueExA(key, "Template File", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

template <typename Function, typename Invoke>
ISetupSystem::SCall CWin32SetupSystem::CallExport(const char* name, Invoke invoke)
{
    const std::string path = SetupLibraryPath();
    if (path.empty()) {
        return {};
    }
    CSetupModule module(path);
    auto function = reinterpret_cast<Function>(module.Export(name));
    if (function == nullptr) {
        return {};
    }
    return {true, invoke(function)};
}

ISetupSystem::SCall CWin32SetupSystem::InstallLom(const std::string& folder)
{
    const std::wstring wide = ToWide(folder);
    return CallExport<InstallLomFn>(kInstallExport, [&](InstallLomFn install) { return install(wide.c_str()); });
}

ISetupSystem::SCall CWin32SetupSystem::UnInstallLom()
{
    return CallExport<UnInstallLomFn>(kUnInstallExport, [](UnInstallLomFn uninstall) { return uninstall(); });
}

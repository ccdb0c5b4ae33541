#include "server/app/engine/Win32FilterLibraries.h"

#include <windows.h>

#include <cctype>

namespace {

constexpr DWORD kNameChars = 1000;
constexpr DWORD kValueBytes = 1000;

bool ReadString(HKEY key, const char* name, std::string& out)
{
    char buffer[kValueBytes] = {};
    DWORD type = 0;
    DWORD size = sizeof buffer - 1;
    if (::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return false;
    }
    buffer[std::min<DWORD>(size, sizeof buffer - 1)] = '\0';
    out = buffer;
    return true;
}

}  // namespace

CWin32FilterLibraries::CWin32FilterLibraries(std::string registryKey) : m_key(std::move(registryKey) + "\\DLL") {}

CWin32FilterLibraries::~CWin32FilterLibraries()
{
    for (void* module : m_modules) {
        ::FreeLibrary(static_cast<HMODULE>(module));
    }
}

bool CWin32FilterLibraries::IsLoadablePath(const std::string& path)
{
    const bool drive = path.size() > 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    const bool share = path.size() > 2 && path[0] == '\\' && path[1] == '\\';
    if (!drive && !share) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool CWin32FilterLibraries::LoadFilterDll(CDataDll& library)
{
    if (library.hModule == nullptr) {
        if (!IsLoadablePath(library.path)) {
            return false;
        }
        HMODULE module = ::LoadLibraryExA(library.path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (module == nullptr) {
            return false;
        }
        library.hModule = module;
    }
    if (library.pfnDoFilter == nullptr) {
        FARPROC entry = ::GetProcAddress(static_cast<HMODULE>(library.hModule), kEntryName);
        if (entry == nullptr) {
            ::FreeLibrary(static_cast<HMODULE>(library.hModule));
            library.hModule = nullptr;
            return false;
        }
        library.pfnDoFilter = reinterpret_cast<PFNDOFILTER>(reinterpret_cast<void*>(entry));
    }
    m_modules.push_back(library.hModule);
    return true;
}

std::vector<CDataDll> CWin32FilterLibraries::Load()
{
    std::vector<CDataDll> libraries;
    HKEY root = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, KEY_READ, &root) != ERROR_SUCCESS) {
        return libraries;
    }
    for (DWORD index = 0;; ++index) {
        char name[kNameChars] = {};
        DWORD length = kNameChars;
        if (::RegEnumKeyExA(root, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        HKEY subkey = nullptr;
        if (::RegOpenKeyExA(root, name, 0, KEY_READ, &subkey) != ERROR_SUCCESS) {
            continue;
        }
        CDataDll library;
        if (ReadString(subkey, "dllPath", library.path) && ReadString(subkey, "dllName", library.name)) {
            LoadFilterDll(library);
            libraries.push_back(library);
        }
        ::RegCloseKey(subkey);
    }
    ::RegCloseKey(root);
    return libraries;
}

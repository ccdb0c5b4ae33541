#include "server/app/options/Win32FilterDllStore.h"

#include "server/app/options/RegistrySubkeys.h"
#include "server/feed/options/OptionValues.h"

#include <windows.h>

namespace {

bool SetString(HKEY key, const char* name, const std::string& text)
{
    return ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

// The entry's "dllPath" (at most 1000 bytes); empty when it cannot be read.
std::string ReadPath(const std::string& entry)
{
    char buffer[1001] = {};
    DWORD size = 1000;
    if (::RegGetValueA(HKEY_CURRENT_USER, entry.c_str(), "dllPath", RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS) {
        return std::string();
    }
    return buffer;
}

}  // namespace

std::string CWin32FilterDllStore::Key()
{
    return std::string(kRegistryBaseKey) + "\\DLL";
}

std::vector<std::string> CWin32FilterDllStore::SubkeyNames()
{
    return RegistrySubkeyNames(Key());
}

bool CWin32FilterDllStore::WriteEntry(const std::string& subkey, const std::string& path, const std::string& name)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, (Key() + "\\" + subkey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const bool written = SetString(key, "dllPath", path) && SetString(key, "dllName", name);
    ::RegCloseKey(key);
    return written;
}

bool CWin32FilterDllStore::DeleteEntries(const std::string& path)
{
    // Collected first: deleting while enumerating would skip the entry after each one deleted.
    std::vector<std::string> matching;
    for (const std::string& name : SubkeyNames()) {
        if (ReadPath(Key() + "\\" + name) == path) {
            matching.push_back(name);
        }
    }
    bool deleted = true;
    for (const std::string& name : matching) {
        deleted = ::RegDeleteKeyA(HKEY_CURRENT_USER, (Key() + "\\" + name).c_str()) == ERROR_SUCCESS && deleted;
    }
    return deleted;
}

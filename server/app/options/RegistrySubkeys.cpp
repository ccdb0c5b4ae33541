#include "server/app/options/RegistrySubkeys.h"

#include <windows.h>

std::vector<std::string> RegistrySubkeyNames(const std::string& key)
{
    std::vector<std::string> names;
    HKEY handle = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return names;
    }
    char name[1001] = {};
    for (DWORD index = 0;; ++index) {
        DWORD length = 1000;
        if (::RegEnumKeyExA(handle, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    ::RegCloseKey(handle);
    return names;
}

#include "framework/testing/Registry.h"

#include <vector>

namespace gui_driver {

namespace {

bool WriteValue(const std::string& key, const std::string& name, DWORD type, const void* data, DWORD size)
{
    HKEY handle = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    const LONG result = ::RegSetValueExA(handle, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    ::RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

// The value's bytes when it exists with that type.
std::optional<std::vector<BYTE>> ReadValue(const std::string& key, const std::string& name, DWORD wantedType)
{
    HKEY handle = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    LONG result = ::RegQueryValueExA(handle, name.c_str(), nullptr, &type, nullptr, &size);
    std::vector<BYTE> data(size);
    if (result == ERROR_SUCCESS && type == wantedType) {
        result = ::RegQueryValueExA(handle, name.c_str(), nullptr, &type, data.data(), &size);
        data.resize(size);
    }
    ::RegCloseKey(handle);
    if (result != ERROR_SUCCESS || type != wantedType) {
        return std::nullopt;
    }
    return data;
}

}  // namespace

bool WriteRegString(const std::string& key, const std::string& name, const std::string& value)
{
    return WriteValue(key, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

std::optional<std::string> ReadRegString(const std::string& key, const std::string& name)
{
    const auto data = ReadValue(key, name, REG_SZ);
    if (!data) {
        return std::nullopt;
    }
    std::string text(data->begin(), data->end());
    return text.substr(0, text.find('\0'));
}

bool WriteRegDword(const std::string& key, const std::string& name, DWORD value)
{
    return WriteValue(key, name, REG_DWORD, &value, sizeof value);
}

std::optional<DWORD> ReadRegDword(const std::string& key, const std::string& name)
{
    const auto data = ReadValue(key, name, REG_DWORD);
    if (!data || data->size() != sizeof(DWORD)) {
        return std::nullopt;
    }
    DWORD value = 0;
    memcpy(&value, data->data(), sizeof value);
    return value;
}

bool DeleteRegTree(const std::string& key)
{
    const LONG result = ::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

}  // namespace gui_driver

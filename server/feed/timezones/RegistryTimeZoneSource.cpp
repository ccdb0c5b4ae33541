#include "server/feed/timezones/RegistryTimeZoneSource.h"

#include "server/feed/timezones/TimeZoneInfo.h"

#include <utility>

CRegistryTimeZoneSource::CRegistryTimeZoneSource() : m_root(HKEY_LOCAL_MACHINE)
{
    const char* path = ListKeyForPlatform(CurrentPlatform());
    if (path != nullptr) {
        m_path = path;
    }
}

CRegistryTimeZoneSource::CRegistryTimeZoneSource(HKEY root, std::string path) : m_root(root), m_path(std::move(path))
{
}

const char* CRegistryTimeZoneSource::ListKeyForPlatform(DWORD platformId)
{
    switch (platformId) {
    case VER_PLATFORM_WIN32_NT:
        return "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones";
    case VER_PLATFORM_WIN32_WINDOWS:
        return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Time Zones";
    default:
        return nullptr;
    }
}

DWORD CRegistryTimeZoneSource::CurrentPlatform()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version)) {
        return VER_PLATFORM_WIN32s;
    }
    return version.dwPlatformId;
}

// A name longer than the limit is skipped; the rest of the list is still read.
bool CRegistryTimeZoneSource::ListZoneKeys(std::vector<std::string>& keyNames)
{
    HKEY root = nullptr;
    if (m_path.empty() || RegOpenKeyExA(m_root, m_path.c_str(), 0, KEY_READ, &root) != ERROR_SUCCESS) {
        return false;
    }
    char name[kMaxNameLength + 1];
    for (DWORD index = 0;; ++index) {
        DWORD length = kMaxNameLength;
        const LONG result = RegEnumKeyExA(root, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_SUCCESS) {
            keyNames.emplace_back(name, length);
        } else if (result != ERROR_MORE_DATA) {
            break;
        }
    }
    RegCloseKey(root);
    return true;
}

bool CRegistryTimeZoneSource::ReadZone(const std::string& keyName, ZoneValues& values)
{
    HKEY zone = nullptr;
    const std::string path = m_path + "\\" + keyName;
    if (m_path.empty() || RegOpenKeyExA(m_root, path.c_str(), 0, KEY_READ, &zone) != ERROR_SUCCESS) {
        return false;
    }
    values.hasTzi = ReadBinary(zone, "TZI", values.tzi);
    values.hasDisplay = ReadText(zone, "Display", values.display);
    values.hasStd = ReadText(zone, "Std", values.standardName);
    RegCloseKey(zone);
    return true;
}

// Reads one byte more than a "TZI" value holds, so a value that is too long shows in its size
// instead of being cut to fit.
bool CRegistryTimeZoneSource::ReadBinary(HKEY key, const char* name, std::vector<std::uint8_t>& bytes)
{
    std::uint8_t buffer[TimeZoneInfo::kTziSize + 1];
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, buffer, &size) != ERROR_SUCCESS) {
        return false;
    }
    bytes.assign(buffer, buffer + size);
    return true;
}

// A string value need not end in a terminator; the text ends at the first one or at its size.
bool CRegistryTimeZoneSource::ReadText(HKEY key, const char* name, std::string& text)
{
    char buffer[kMaxNameLength];
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS) {
        return false;
    }
    DWORD length = 0;
    while (length < size && buffer[length] != '\0') {
        ++length;
    }
    text.assign(buffer, length);
    return true;
}

#pragma once

#include "server/feed/timezones/TimeZoneSource.h"

#include <windows.h>

#include <string>
#include <vector>

// Reads a time-zone list from the registry: one sub-key per zone, holding the values "TZI",
// "Display" and "Std".
class CRegistryTimeZoneSource : public CTimeZoneSource {
public:
    // Longest key name and string value read, in characters with the terminator.
    static constexpr DWORD kMaxNameLength = 1000;

    // The machine's list under HKEY_LOCAL_MACHINE, at the key of this Windows family.
    CRegistryTimeZoneSource();
    // A list under any key.
    CRegistryTimeZoneSource(HKEY root, std::string path);

    // The key of the list on a platform family (VER_PLATFORM_WIN32_*); null when it has none.
    static const char* ListKeyForPlatform(DWORD platformId);

    bool ListZoneKeys(std::vector<std::string>& keyNames) override;
    bool ReadZone(const std::string& keyName, ZoneValues& values) override;

private:
    static DWORD CurrentPlatform();
    static bool ReadBinary(HKEY key, const char* name, std::vector<std::uint8_t>& bytes);
    static bool ReadText(HKEY key, const char* name, std::string& text);

    HKEY m_root;
    std::string m_path;  // empty: no list on this platform
};

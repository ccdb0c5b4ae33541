#pragma once

#include <string>

// What the platform check reads: keys and string values under HKEY_CURRENT_USER, and whether
// a file exists.
class IPlatformRegistry {
public:
    virtual ~IPlatformRegistry() = default;
    virtual bool KeyExists(const std::string& key) = 0;
    // False when the key does not open or the value is no readable string.
    virtual bool ReadString(const std::string& key, const std::string& name, std::string& value) = 0;
    virtual bool FileExists(const std::string& path) = 0;
};

#pragma once

#include "loader/export/PlatformRegistry.h"

// The platform check's reads from the user's registry and the file system.
class CRegistryPlatform : public IPlatformRegistry {
public:
    bool KeyExists(const std::string& key) override;
    bool ReadString(const std::string& key, const std::string& name, std::string& value) override;
    bool FileExists(const std::string& path) override;
};

#include "loader/export/RegistryPlatform.h"

#include "server/feed/options/BFRegistry.h"

bool CRegistryPlatform::KeyExists(const std::string& key)
{
    CBFRegistry registry(HKEY_CURRENT_USER);
    return registry.VerifyKeyReadOnly(HKEY_CURRENT_USER, key.c_str()) != FALSE;
}

bool CRegistryPlatform::ReadString(const std::string& key, const std::string& name, std::string& value)
{
    CBFRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(HKEY_CURRENT_USER, key.c_str())) {
        return false;
    }
    const bool read = registry.GetStringValue(name.c_str(), value) != FALSE;
    registry.CloseKey();
    return read;
}

bool CRegistryPlatform::FileExists(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

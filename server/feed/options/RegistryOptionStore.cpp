#include "server/feed/options/RegistryOptionStore.h"

#include "server/feed/options/BFRegistry.h"
#include "server/feed/options/DataProtection.h"

#include <cstring>
#include <vector>

bool CRegistryOptionStore::ReadNumber(const char* name, std::uint32_t& value)
{
    return m_registry.GetDwordValue(name, value) != FALSE;
}

bool CRegistryOptionStore::ReadText(const char* name, std::string& text)
{
    return m_registry.GetStringValue(name, text) != FALSE;
}

bool CRegistryOptionStore::ReadSecret(const char* name, std::string& text)
{
    std::vector<std::uint8_t> blob(kMaxProtectedSize);
    DWORD size = kMaxProtectedSize;
    if (!m_registry.GetBinaryValue(name, blob.data(), size)) {
        return false;
    }
    std::string plain;
    if (!CDataProtection::Unprotect(blob.data(), size, plain)) {
        return false;
    }
    const std::size_t length = strnlen(plain.c_str(), plain.size());
    const bool fits = length < CBFRegistry::kStringBufferSize;
    if (fits) {
        text.assign(plain, 0, length);
    }
    SecureZeroMemory(plain.data(), plain.size());
    return fits;
}

bool CRegistryOptionStore::WriteDword(const char* name, std::uint32_t value)
{
    return m_registry.SetDwordValue(name, value) != FALSE;
}

bool CRegistryOptionStore::WriteInt(const char* name, std::int32_t value)
{
    return m_registry.SetIntValue(name, value) == ERROR_SUCCESS;
}

bool CRegistryOptionStore::WriteText(const char* name, const std::string& text)
{
    return m_registry.SetStringValue(name, text) != FALSE;
}

bool CRegistryOptionStore::WriteSecret(const char* name, const std::string& text)
{
    std::vector<std::uint8_t> blob;
    if (!CDataProtection::Protect(text, blob)) {
        return false;
    }
    return m_registry.SetBinaryValue(name, blob.data(), static_cast<DWORD>(blob.size())) != FALSE;
}

#include "server/feed/options/RegistryOptionsSet.h"

#include "server/feed/options/RegistryOptionStore.h"

#include <string>

CRegistryOptionsSet::CRegistryOptionsSet() : m_registry(HKEY_LOCAL_MACHINE)
{
    if (OpenOptionsKey(kRegistryBaseKey)) {
        LoadOptions();
    }
}

CRegistryOptionsSet::~CRegistryOptionsSet()
{
    m_registry.CloseKey();
}

BOOL CRegistryOptionsSet::OpenOptionsKey(const char* baseKey)
{
    const std::string key = std::string(baseKey) + kOptionsSubKey;
    const char* name = key.c_str();
    m_optionsKeyOpen = (m_registry.VerifyKey(HKEY_CURRENT_USER, name) && m_registry.OpenKey(HKEY_CURRENT_USER, name)) ||
                       (m_registry.CreateKey(HKEY_CURRENT_USER, name) && m_registry.OpenKey(HKEY_CURRENT_USER, name));
    return m_optionsKeyOpen ? TRUE : FALSE;
}

BOOL CRegistryOptionsSet::LoadOptions()
{
    if (!m_optionsKeyOpen) {
        return FALSE;
    }
    CRegistryOptionStore store(m_registry);
    return Load(store) ? TRUE : FALSE;
}

BOOL CRegistryOptionsSet::SaveOptions()
{
    if (!m_optionsKeyOpen) {
        return FALSE;
    }
    CRegistryOptionStore store(m_registry);
    return Save(store) ? TRUE : FALSE;
}

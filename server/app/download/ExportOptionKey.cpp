#include "server/app/download/ExportOptionKey.h"

#include "server/feed/options/OptionValues.h"

#include <string>

CExportOptionKey::CExportOptionKey()
{
    const std::string key = std::string(kRegistryBaseKey) + kOptionsSubKey;
    m_open = m_registry.OpenKey(HKEY_CURRENT_USER, key.c_str()) != FALSE;
}

CExportOptionKey::~CExportOptionKey()
{
    m_registry.CloseKey();
}

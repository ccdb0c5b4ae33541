#pragma once

#include "server/feed/options/BFRegistry.h"
#include "server/feed/options/RegistryOptionStore.h"

// The option key, opened for one read or write of a page's values and closed afterwards.
// When it does not open the page neither reads nor writes.
class CExportOptionKey {
public:
    CExportOptionKey();
    ~CExportOptionKey();
    bool IsOpen() const { return m_open; }
    IOptionStore& Store() { return m_store; }

private:
    CBFRegistry m_registry{HKEY_CURRENT_USER};
    CRegistryOptionStore m_store{m_registry};
    bool m_open = false;
};

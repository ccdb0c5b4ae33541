#include "server/feed/helpers/SystemLibrary.h"

#include <string>

CSystemLibrary::CSystemLibrary(const char* fileName)
{
    char folder[MAX_PATH + 1];
    const UINT length = ::GetSystemDirectoryA(folder, sizeof folder);
    if (length > 0 && length < sizeof folder) {
        m_module = ::LoadLibraryA((std::string(folder, length) + "\\" + fileName).c_str());
    }
}

CSystemLibrary::~CSystemLibrary()
{
    if (m_module != nullptr) {
        ::FreeLibrary(m_module);
    }
}

FARPROC CSystemLibrary::GetAddress(const char* name) const
{
    return m_module != nullptr ? ::GetProcAddress(m_module, name) : nullptr;
}

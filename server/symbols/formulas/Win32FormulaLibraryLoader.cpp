#include "server/symbols/formulas/Win32FormulaLibraryLoader.h"

std::unique_ptr<IFormulaLibraryLoader> CreateFormulaLibraryLoader()
{
    return std::make_unique<CWin32FormulaLibraryLoader>();
}

CWin32FormulaLibraryLoader::~CWin32FormulaLibraryLoader()
{
    Unload();
}

bool CWin32FormulaLibraryLoader::Load(const std::string& path)
{
    Unload();
    m_module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return m_module != nullptr;
}

IFormulaLibraryLoader::EntryPoint CWin32FormulaLibraryLoader::GetEntryPoint(const char* name) const
{
    if (m_module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
}

void CWin32FormulaLibraryLoader::Unload()
{
    if (m_module != nullptr) {
        FreeLibrary(m_module);
        m_module = nullptr;
    }
}

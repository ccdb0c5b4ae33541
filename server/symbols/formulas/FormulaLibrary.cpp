#include "server/symbols/formulas/FormulaLibrary.h"

#include "server/feed/logging/LogTrace.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/helpers/TracePlatform.h"

#include <cctype>

namespace {

std::optional<std::string> DefaultFolder()
{
    return CFormulaLibrary::ChooseFormulaLibraryFolder(feed_platform::ReadInstallPathValue(),
                                                       feed_platform::ReadEnvironmentVariable(kStartPathVariable),
                                                       feed_platform::ReadProgramFolder());
}

}  // namespace

CFormulaLibrary::CFormulaLibrary() : m_loader(CreateFormulaLibraryLoader()), m_folder(DefaultFolder) {}

CFormulaLibrary& CFormulaLibrary::Instance()
{
    // Never destroyed: bindings held by static objects may still be released at exit.
    static CFormulaLibrary* library = new CFormulaLibrary();
    return *library;
}

void CFormulaLibrary::Configure(std::shared_ptr<IFormulaLibraryLoader> loader, FolderSource folder)
{
    Unload();
    std::lock_guard<std::mutex> guard(m_mutex);
    m_loader = std::move(loader);
    m_folder = std::move(folder);
}

bool CFormulaLibrary::IsAbsolutePath(const std::string& path)
{
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    const bool unc = path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
    return drive || unc;
}

std::optional<std::string> CFormulaLibrary::ChooseFormulaLibraryFolder(const std::optional<std::string>& installPathValue,
                                                                        const std::optional<std::string>& startPathVariable,
                                                                        const std::optional<std::string>& programFolder)
{
    for (const auto* candidate : {&installPathValue, &startPathVariable, &programFolder}) {
        if (*candidate && IsAbsolutePath(**candidate)) {
            return **candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CFormulaLibrary::BuildLibraryPath(const std::optional<std::string>& folder)
{
    if (!folder || !IsAbsolutePath(*folder)) {
        return std::nullopt;
    }
    std::string path = *folder;
    if (path.back() != '\\') {
        path += '\\';
    }
    return path + kFileName;
}

bool CFormulaLibrary::Load()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_loaded) {
        return true;
    }
    const std::optional<std::string> path = BuildLibraryPath(m_folder ? m_folder() : std::nullopt);
    if (!path) {
        LogTrace("CFormulaDll", "CFormulaDll", "No absolute install folder: the formula library is not loaded");
        return false;
    }
    m_loaded = m_loader && m_loader->Load(*path);
    if (m_loaded) {
        LogTrace("CFormulaDll", "CFormulaDll", "DLL module loaded");
    }
    return m_loaded;
}

bool CFormulaLibrary::Unload()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_loaded) {
        return false;
    }
    m_loader->Unload();
    m_loaded = false;
    LogTrace("CFormulaDll", "~CFormulaDll", "DLL module unloaded");
    return true;
}

bool CFormulaLibrary::IsLoaded() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_loaded;
}

IFormulaLibraryLoader::EntryPoint CFormulaLibrary::GetEntryPoint(const char* name) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_loaded ? m_loader->GetEntryPoint(name) : nullptr;
}

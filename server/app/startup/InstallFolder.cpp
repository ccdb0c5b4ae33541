#include "server/app/startup/InstallFolder.h"

#include "server/symbols/tables/BrackenfoldArrayTemplate.h"

std::string CInstallFolder::Folder(const std::string& installPath)
{
    return brackenfold::DataFolder(installPath);
}

std::optional<std::string> CInstallFolder::ProgramPath(const std::string& installPath, const std::string& fileName)
{
    const std::string folder = Folder(installPath);
    if (folder.empty()) {
        return std::nullopt;
    }
    return folder + fileName;
}

std::optional<std::string> CInstallFolder::Resolve(const std::string& installPath, const std::string& path)
{
    if (brackenfold::IsAbsolutePath(path)) {
        return path;
    }
    std::string relative = path;
    while (!relative.empty() && (relative.front() == '\\' || relative.front() == '/')) {
        relative.erase(0, 1);
    }
    return ProgramPath(installPath, relative);
}

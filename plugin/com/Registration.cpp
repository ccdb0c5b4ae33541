#include "plugin/com/Registration.h"

#include "framework/com/Registrar.h"

namespace {

constexpr int RegistryScriptId = 1008;
constexpr DWORD RootDirectoryBytes = 260;

bool IsAbsolute(const std::string& path)
{
    const bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                       path[1] == ':' && path[2] == '\\';
    const bool unc = path.rfind("\\\\", 0) == 0;
    return drive || unc;
}

HRESULT LoadEntries(HINSTANCE module, const std::string& serverPath, std::vector<RegistryScript::Entry>& entries)
{
    std::string text;
    std::string error;
    if (!Registrar::LoadScript(module, RegistryScriptId, text))
        return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
    if (!RegistryScript::Parse(text, {{"OMEGAPATH", serverPath}}, entries, error))
        return E_UNEXPECTED;
    return S_OK;
}

}  // namespace

bool Registration::PlatformServerPath(std::string& quotedPath)
{
    char root[RootDirectoryBytes] = {};
    DWORD bytes = sizeof root;
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Omega Research\\Common", "RootDirectory", RRF_RT_REG_SZ, nullptr,
                     root, &bytes) != ERROR_SUCCESS)
        return false;
    std::string path(root);
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    path += "\\Program\\server.exe";
    if (path.size() >= MAX_PATH || !IsAbsolute(path))
        return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // Quoted, so a folder with blanks cannot be read as a shorter program and arguments.
    quotedPath = "\"" + path + "\"";
    return true;
}

HRESULT Registration::UpdateRegistry(HINSTANCE module, bool bRegister)
{
    std::string serverPath;
    if (bRegister && !PlatformServerPath(serverPath))
        return S_FALSE;
    std::vector<RegistryScript::Entry> entries;
    const HRESULT loaded = LoadEntries(module, serverPath, entries);
    if (FAILED(loaded))
        return loaded;
    return bRegister ? Registrar::Register(entries) : Registrar::Unregister(entries);
}

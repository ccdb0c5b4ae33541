#include "framework/com/Registrar.h"

namespace {

LSTATUS WriteEntry(const RegistryScript::Entry& entry)
{
    using RegistryScript::Action;
    if (entry.action == Action::Replace) {
        const LSTATUS status = RegDeleteTreeA(HKEY_CLASSES_ROOT, entry.key.c_str());
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            return status;
    }
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExA(HKEY_CLASSES_ROOT, entry.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    if (entry.hasValue)
        status = RegSetValueExA(key, entry.valueName.empty() ? nullptr : entry.valueName.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(entry.data.c_str()),
                                static_cast<DWORD>(entry.data.size() + 1));
    RegCloseKey(key);
    return status;
}

}  // namespace

HRESULT Registrar::Register(const std::vector<RegistryScript::Entry>& entries)
{
    for (const RegistryScript::Entry& entry : entries) {
        const LSTATUS status = WriteEntry(entry);
        if (status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    }
    return S_OK;
}

HRESULT Registrar::Unregister(const std::vector<RegistryScript::Entry>& entries)
{
    HRESULT result = S_OK;
    for (const RegistryScript::Entry& entry : entries) {
        if (entry.action != RegistryScript::Action::Replace && entry.action != RegistryScript::Action::Remove)
            continue;
        const LSTATUS status = RegDeleteTreeA(HKEY_CLASSES_ROOT, entry.key.c_str());
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND && result == S_OK)
            result = HRESULT_FROM_WIN32(status);
    }
    return result;
}

bool Registrar::LoadScript(HINSTANCE module, int id, std::string& text)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "REGISTRY");
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return false;
    text.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
    return true;
}

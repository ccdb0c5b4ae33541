#include "framework/com/TypeLibrary.h"

#include <mutex>
#include <string>

namespace {

HINSTANCE module = nullptr;
std::mutex libraryLock;
ITypeLib* library = nullptr;  // loaded on first use, kept for the life of the module

std::wstring ModulePath()
{
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH + 1);
    return length == 0 || length > MAX_PATH ? std::wstring() : std::wstring(path, length);
}

HRESULT LoadLibraryOnce(ITypeLib** out)
{
    std::lock_guard<std::mutex> hold(libraryLock);
    if (!library) {
        const std::wstring path = ModulePath();
        if (path.empty())
            return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
        const HRESULT result = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
        if (FAILED(result))
            return result;
    }
    library->AddRef();
    *out = library;
    return S_OK;
}

std::wstring LocaleZeroKey(const TLIBATTR& attributes)
{
    wchar_t guid[40] = {};
    StringFromGUID2(attributes.guid, guid, 40);
    return std::wstring(L"TypeLib\\") + guid + L"\\" + std::to_wstring(attributes.wMajorVerNum) + L"." +
           std::to_wstring(attributes.wMinorVerNum) + L"\\0";
}

const wchar_t* SysKindName(SYSKIND kind)
{
    return kind == SYS_WIN64 ? L"win64" : L"win32";
}

bool SucceededOrAbsent(LSTATUS status)
{
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace

void TypeLibrary::SetModule(HINSTANCE instance)
{
    module = instance;
}

HRESULT TypeLibrary::ModuleTypeInfo(REFIID iid, ITypeInfo** info)
{
    ITypeLib* lib = nullptr;
    HRESULT result = LoadLibraryOnce(&lib);
    if (FAILED(result))
        return result;
    result = lib->GetTypeInfoOfGuid(iid, info);
    lib->Release();
    return result;
}

namespace {

// Runs `step` with the module's library and its attributes, releasing both after.
template <class Step>
HRESULT WithLibraryAttributes(Step step)
{
    ITypeLib* lib = nullptr;
    HRESULT result = LoadLibraryOnce(&lib);
    if (FAILED(result))
        return result;
    TLIBATTR* attributes = nullptr;
    result = lib->GetLibAttr(&attributes);
    if (SUCCEEDED(result)) {
        result = step(lib, *attributes);
        lib->ReleaseTLibAttr(attributes);
    }
    lib->Release();
    return result;
}

}  // namespace

HRESULT TypeLibrary::Register()
{
    return WithLibraryAttributes([](ITypeLib* lib, const TLIBATTR& attributes) {
        std::wstring path = ModulePath();
        const HRESULT result = RegisterTypeLib(lib, path.data(), nullptr);
        if (FAILED(result))
            return result;
        const std::wstring key = LocaleZeroKey(attributes) + L"\\" + SysKindName(attributes.syskind);
        return HRESULT_FROM_WIN32(RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, path.c_str(),
                                                  static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))));
    });
}

HRESULT TypeLibrary::Unregister()
{
    return WithLibraryAttributes([](ITypeLib*, const TLIBATTR& attributes) {
        const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, LocaleZeroKey(attributes).c_str());
        if (!SucceededOrAbsent(status))
            return HRESULT_FROM_WIN32(status);
        // A library that is not registered has nothing to remove; any other failure counts.
        BSTR registeredPath = nullptr;
        if (FAILED(QueryPathOfRegTypeLib(attributes.guid, attributes.wMajorVerNum, attributes.wMinorVerNum,
                                         attributes.lcid, &registeredPath)))
            return S_OK;
        SysFreeString(registeredPath);
        return UnRegisterTypeLib(attributes.guid, attributes.wMajorVerNum, attributes.wMinorVerNum, attributes.lcid,
                                 attributes.syskind);
    });
}

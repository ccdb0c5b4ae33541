// The library's entry points. Quillon.def names them: the decorated name under which the
// platform looks up InitDataClient, the plain notify export, and the Dll* functions of a
// COM server.
#include "framework/com/ClassFactory.h"
#include "framework/com/TypeLibrary.h"
#include "plugin/com/DVExternal.h"
#include "plugin/com/PlatformBuildCheck.h"
#include "plugin/com/QuillonApp.h"
#include "plugin/com/QuillonState.h"
#include "plugin/com/Registration.h"

namespace {

CQuillonApp app;
HINSTANCE module = nullptr;

constexpr unsigned NotifyStart = 0;
constexpr unsigned NotifyShutDown = 4;

}  // namespace

extern "C" {

void __cdecl OnSmartSubServerNotify(unsigned code);

// Exported as the decorated C++ name of int InitDataClient(CSupplierData* (*)(char*, void*)).
int __cdecl InitDataClientExport(SupplierFactory factory)
{
    QuillonState::SetFactory(factory);
    return 1;
}

void __cdecl OnSmartSubServerNotify(unsigned code)
{
    switch (code & 0xFFFF) {
    case NotifyStart:
        if (PlatformBuildCheck::IsSupportedBuild())
            QuillonState::FetchSupplier("IDVExternal", reinterpret_cast<void*>(&OnSmartSubServerNotify));
        break;
    case NotifyShutDown:
        app.ExitInstance();
        break;
    default:
        break;
    }
}

STDAPI DllCanUnloadNow()
{
    return QuillonState::Module().LockCount() == 0 ? S_OK : S_FALSE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(clsid, DVExternalIds::Clsid))
        return CLASS_E_CLASSNOTAVAILABLE;
    static CClassFactory<CDVExternal> factory(QuillonState::Module());
    return factory.QueryInterface(iid, out);
}

STDAPI DllRegisterServer()
{
    const HRESULT script = Registration::UpdateRegistry(module, true);
    if (FAILED(script))
        return script;
    return TypeLibrary::Register();
}

STDAPI DllUnregisterServer()
{
    const HRESULT script = Registration::UpdateRegistry(module, false);
    const HRESULT library = TypeLibrary::Unregister();
    return FAILED(script) ? script : library;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        module = instance;
        DisableThreadLibraryCalls(instance);
        app.InitInstance(instance);
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        app.Detach();
    }
    return TRUE;
}

}  // extern "C"

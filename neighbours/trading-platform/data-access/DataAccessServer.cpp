// The data-access stand-in's entry points: an in-process server of the connection class
// "ORDAM.ORSyncConnection.1" whose objects may be called from any apartment (the plug-in
// calls from COM's threads, and its binding has no proxies). Its registration names the local
// server beside it too, for clients that keep the platform's code out of their process.
#include "framework/com/ClassFactory.h"
#include "framework/com/Registrar.h"
#include "neighbours/trading-platform/data-access/FixtureObjects.h"

#include <string>

namespace {

HINSTANCE module = nullptr;

std::vector<RegistryScript::Entry> Script(const std::string& path)
{
    const std::string clsid = "CLSID\\{BD90B590-2E2D-11D1-944A-00805F05FAB1}";
    const std::string text = "remove\tORDAM.ORSyncConnection.1\t@\tData-access connection\n"
                             "set\tORDAM.ORSyncConnection.1\\CLSID\t@\t{BD90B590-2E2D-11D1-944A-00805F05FAB1}\n"
                             "replace\t" + clsid + "\t@\tData-access connection\n"
                             "set\t" + clsid + "\\ProgID\t@\tORDAM.ORSyncConnection.1\n"
                             "set\t" + clsid + "\\InprocServer32\t@\t%PATH%\n"
                             "set\t" + clsid + "\\InprocServer32\tThreadingModel\tBoth\n"
                             "set\t" + clsid + "\\LocalServer32\t@\t%SERVER%\n";
    // The same objects out of process: ordam-server.exe beside this library.
    const std::string server = "\"" + path.substr(0, path.find_last_of('\\') + 1) + "ordam-server.exe\"";
    std::vector<RegistryScript::Entry> entries;
    std::string error;
    RegistryScript::Parse(text, {{"PATH", path}, {"SERVER", server}}, entries, error);
    return entries;
}

std::string ModulePath()
{
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH + 1);
    return length == 0 || length > MAX_PATH ? std::string() : std::string(path, length);
}

}  // namespace

extern "C" {

STDAPI DllCanUnloadNow()
{
    return FixtureObjects::Module().LockCount() == 0 ? S_OK : S_FALSE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(clsid, DataAccessIds::ConnectionClsid))
        return CLASS_E_CLASSNOTAVAILABLE;
    static CClassFactory<CFixtureConnection> factory(FixtureObjects::Module());
    return factory.QueryInterface(iid, out);
}

STDAPI DllRegisterServer()
{
    const std::string path = ModulePath();
    return path.empty() ? E_FAIL : Registrar::Register(Script(path));
}

STDAPI DllUnregisterServer()
{
    return Registrar::Unregister(Script(std::string()));
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        module = instance;
    return TRUE;
}

}  // extern "C"

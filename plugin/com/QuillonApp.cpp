#include "plugin/com/QuillonApp.h"

#include "framework/com/ClassFactory.h"
#include "framework/com/TypeLibrary.h"
#include "plugin/com/DVExternal.h"
#include "plugin/com/QuillonState.h"

#include <cstring>

bool CQuillonApp::IsPlatformServer(const char* executablePath)
{
    const char* slash = std::strrchr(executablePath, '\\');
    return lstrcmpiA(slash ? slash + 1 : executablePath, "server.exe") == 0;
}

void CQuillonApp::InitInstance(HINSTANCE instance)
{
    instance_ = instance;
    loadingThread_ = GetCurrentThreadId();
    comInitialised_ = SUCCEEDED(CoInitialize(nullptr));
    QuillonState::Module().SetInstance(instance);
    TypeLibrary::SetModule(instance);
    char executable[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, executable, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH || !IsPlatformServer(executable))
        return;
    // Unnamed: a named event is one for every process of the session, so the shut-down notice
    // of one platform process could end the local server of another.
    finishMonitor_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (finishMonitor_)
        localServerThread_ = CreateThread(nullptr, 0, LocalServerThread, this, 0, nullptr);
}

void CQuillonApp::ExitInstance()
{
    if (finishMonitor_)
        SetEvent(finishMonitor_);
    if (localServerThread_) {
        WaitForSingleObject(localServerThread_, 5000);
        CloseHandle(localServerThread_);
        localServerThread_ = nullptr;
    }
    // COM was initialised on the loading thread, so it can only be left there, and once.
    if (comInitialised_ && GetCurrentThreadId() == loadingThread_) {
        CoUninitialize();
        comInitialised_ = false;
    }
}

void CQuillonApp::Detach()
{
    if (finishMonitor_)
        SetEvent(finishMonitor_);
}

DWORD WINAPI CQuillonApp::LocalServerThread(void* parameter)
{
    auto* app = static_cast<CQuillonApp*>(parameter);
    // The thread's own reference keeps the code it runs mapped when the host frees the
    // library without the shut-down notice; it is given back as the thread ends.
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&LocalServerThread), &self);
    const DWORD result = app->ServeClassObject();
    if (self)
        FreeLibraryAndExitThread(self, result);
    return result;
}

DWORD CQuillonApp::ServeClassObject()
{
    // A thread that registers a class object must be in an apartment itself; the
    // multithreaded one needs no message loop while it waits.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    QuillonState::Module().StartMonitor();
    static CClassFactory<CDVExternal> factory(QuillonState::Module());
    DWORD cookie = 0;
    const HRESULT registered = CoRegisterClassObject(DVExternalIds::Clsid, &factory, CLSCTX_LOCAL_SERVER,
                                                     REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED, &cookie);
    if (SUCCEEDED(registered))
        CoResumeClassObjects();
    QuillonState::Module().Lock();
    WaitForSingleObject(finishMonitor_, INFINITE);
    QuillonState::Module().Unlock();
    // Revoked as soon as the shut-down notice came, not left for the monitor to suspend: the
    // platform may unload the library right after the notice, and a class object still
    // registered then would send the next client into code that is gone.
    if (SUCCEEDED(registered))
        CoRevokeClassObject(cookie);
    CoUninitialize();
    return 0;
}

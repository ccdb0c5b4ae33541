// The data-access stand-in as a local server (ordam-server.exe, beside ordam.dll): COM starts
// it with -Embedding for a client that asks for the connection class out of process, as the
// server's portfolio import does. It serves the same objects as the library and ends once its
// last object is released, when no client came within a minute, or when a test asks it to
// (LocalServerStop.h).
#include "framework/com/ClassFactory.h"
#include "neighbours/trading-platform/data-access/FixtureObjects.h"
#include "neighbours/trading-platform/data-access/LocalServerStop.h"

namespace {

constexpr DWORD kPollMs = 100;
constexpr DWORD kFirstClientMs = 60000;
// A client may release one connection and make the next at once; ending in between would
// make it start another server.
constexpr DWORD kIdleMs = 5000;

// Waits one poll; true when a test asked the server to end.
bool StopAsked(HANDLE stop)
{
    if (stop == nullptr) {
        Sleep(kPollMs);
        return false;
    }
    return WaitForSingleObject(stop, kPollMs) == WAIT_OBJECT_0;
}

// Serves until the last object has been released for a while, no client came in time, or a
// test asked the server to end.
void Serve()
{
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, DataAccessLocalServer::kStopEventName);
    bool served = false;
    DWORD idle = 0;
    for (DWORD waited = 0; served || waited < kFirstClientMs; waited += kPollMs) {
        if (StopAsked(stop)) {
            break;
        }
        if (FixtureObjects::Module().LockCount() > 0) {
            served = true;
            idle = 0;
        } else if (served && (idle += kPollMs) >= kIdleMs) {
            break;
        }
    }
    if (stop != nullptr) {
        CloseHandle(stop);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    static CClassFactory<CFixtureConnection> factory(FixtureObjects::Module());
    DWORD cookie = 0;
    if (FAILED(CoRegisterClassObject(DataAccessIds::ConnectionClsid, &factory, CLSCTX_LOCAL_SERVER,
                                     REGCLS_MULTIPLEUSE, &cookie))) {
        CoUninitialize();
        return 2;
    }
    Serve();
    CoRevokeClassObject(cookie);
    CoUninitialize();
    return 0;
}

#include "framework/vcl/TThread.h"

namespace {

const UINT kSynchronizeMessage = WM_APP + 1;
HWND gSyncWindow = nullptr;

LRESULT CALLBACK SyncWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kSynchronizeMessage) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

}  // namespace

TThread::TThread(bool createSuspended)
{
    if (!createSuspended) {
        Resume();
    }
}

TThread::~TThread()
{
    if (FHandle != nullptr) {
        CloseHandle(FHandle);
    }
}

void TThread::Resume()
{
    // The system's thread is made here rather than suspended at construction: a suspended
    // thread never ends, so a form that could not be built, stopping a lookup thread that
    // never started, would wait on it for ever.
    if (FHandle == nullptr) {
        FHandle = CreateThread(nullptr, 0, &TThread::ThreadProc, this, 0, nullptr);
    }
}

bool TThread::WaitFor(DWORD timeoutMs)
{
    if (FHandle == nullptr) {
        return true;
    }
    // Messages sent by the thread (Synchronize) are delivered while we wait, so a thread
    // inside Synchronize can finish instead of waiting on us for ever.
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        DWORD left = INFINITE;
        if (timeoutMs != INFINITE) {
            const ULONGLONG spent = GetTickCount64() - start;
            left = spent >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - spent);
        }
        const DWORD woken = MsgWaitForMultipleObjects(1, &FHandle, FALSE, left, QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1) {
            return woken == WAIT_OBJECT_0;
        }
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void TThread::InitSynchronize()
{
    if (gSyncWindow != nullptr) {
        return;
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = SyncWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TThreadSynchronize";
    RegisterClassA(&wc);
    gSyncWindow = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

void TThread::Synchronize(const std::function<void()>& method)
{
    if (gSyncWindow != nullptr) {
        SendMessageA(gSyncWindow, kSynchronizeMessage, 0, reinterpret_cast<LPARAM>(&method));
    }
}

DWORD WINAPI TThread::ThreadProc(void* self)
{
    static_cast<TThread*>(self)->Execute();
    return 0;
}

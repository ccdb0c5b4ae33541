#include "framework/afx/WinThread.h"

#include <process.h>

namespace {

// Lives on the creator's stack until the new thread has signalled `started`.
struct StartInfo {
    CWinThread* thread;
    HANDLE started;
};

bool IsThreadMessage(const MSG& msg)
{
    // A thread timer with a procedure has no window either, but DispatchMessage runs it.
    return msg.hwnd == nullptr && !(msg.message == WM_TIMER && msg.lParam != 0);
}

}  // namespace

CWinThread::CWinThread() : m_nThreadID(0), m_bAutoDelete(TRUE), m_nQuitCode(0) {}

CWinThread::~CWinThread() = default;

CThreadHandle CWinThread::CreateThread(int priority, UINT stackSize)
{
    if (m_nThreadID != 0) {
        return {};
    }
    StartInfo info{this, ::CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    if (info.started == nullptr) {
        return {};
    }
    unsigned threadId = 0;
    auto handle = reinterpret_cast<HANDLE>(
        ::_beginthreadex(nullptr, stackSize, &CWinThread::ThreadEntry, &info, CREATE_SUSPENDED, &threadId));
    if (handle == nullptr) {
        ::CloseHandle(info.started);
        return {};
    }
    // Everything the creator needs is taken before the thread runs: from then on the object
    // may delete itself at any moment.
    m_nThreadID = threadId;
    ::SetThreadPriority(handle, priority);
    ::ResumeThread(handle);
    const HANDLE waitFor[] = {info.started, handle};
    ::WaitForMultipleObjects(2, waitFor, FALSE, INFINITE);
    ::CloseHandle(info.started);
    return CThreadHandle(handle, threadId);
}

unsigned __stdcall CWinThread::ThreadEntry(void* parameter)
{
    const auto* info = static_cast<const StartInfo*>(parameter);
    CWinThread* thread = info->thread;
    MSG msg;
    ::PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the queue
    ::SetEvent(info->started);                                    // `info` is gone after this
    const int exitCode = thread->RunThread();
    if (thread->m_bAutoDelete) {
        delete thread;
    }
    return static_cast<unsigned>(exitCode);
}

int CWinThread::RunThread()
{
    return InitInstance() ? Run() : ExitInstance();
}

BOOL CWinThread::InitInstance()
{
    return TRUE;
}

int CWinThread::Run()
{
    MSG msg;
    for (;;) {
        const BOOL result = ::GetMessageA(&msg, nullptr, 0, 0);
        if (result == 0) {
            m_nQuitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (result == -1) {
            m_nQuitCode = -1;
            break;
        }
        if (IsThreadMessage(msg)) {
            OnThreadMessage(msg.message, msg.wParam, msg.lParam);
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return ExitInstance();
}

int CWinThread::ExitInstance()
{
    return m_nQuitCode;
}

BOOL CWinThread::OnThreadMessage(UINT, WPARAM, LPARAM)
{
    return FALSE;
}

UINT_PTR CWinThread::SetTimer(UINT elapseMs, TIMERPROC proc)
{
    // A thread timer belongs to the thread that sets it.
    if (m_nThreadID == 0 || ::GetCurrentThreadId() != m_nThreadID) {
        return 0;
    }
    return ::SetTimer(nullptr, 0, elapseMs, proc);
}

BOOL CWinThread::KillTimer(UINT_PTR timerId)
{
    return ::KillTimer(nullptr, timerId);
}

UINT CWinThread::RegisterThreadMessage(const char* name)
{
    return ::RegisterWindowMessageA(name);
}

#pragma once

#include "framework/afx/ThreadHandle.h"

#include <winsock2.h>
#include <windows.h>

// A thread with its own message queue and loop. InitInstance runs first on the thread, then Run
// takes messages until WM_QUIT, then ExitInstance runs; its result is the thread's exit code.
// Thread messages (posted with no window) go to OnThreadMessage; window messages, socket
// notifications and thread timers with a TIMERPROC are dispatched as usual, all on this thread.
//
// The orderly end: PostQuitMessage on the thread (from a handler), or WM_QUIT posted to it. The
// loop stops when it takes WM_QUIT (after the messages posted before it), then ExitInstance runs.
class CWinThread {
public:
    CWinThread();
    virtual ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread and returns once its message queue exists, so a first post succeeds.
    // The result is the creator's hold on the thread (empty when it could not start; the object
    // then stays the caller's). With m_bAutoDelete set (the default) the object deletes itself
    // when the thread ends, so after a successful start the creator keeps only the result.
    CThreadHandle CreateThread(int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0);

    // First on the thread; FALSE ends the thread at once (ExitInstance still runs).
    virtual BOOL InitInstance();
    virtual int Run();
    // Last on the thread; by default returns the code of the WM_QUIT that ended the loop.
    virtual int ExitInstance();
    // A message posted to the thread with no window; TRUE when it was handled.
    virtual BOOL OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // A thread timer of this thread; call it on the thread (InitInstance or a handler), else it
    // returns 0. With `proc` the procedure runs on each tick; without, OnThreadMessage gets
    // WM_TIMER with the timer id as wParam. Returns the timer id, 0 on failure.
    UINT_PTR SetTimer(UINT elapseMs, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR timerId);

    // The message id registered for `name`, the same in every thread and process; 0 on failure.
    static UINT RegisterThreadMessage(const char* name);

    DWORD m_nThreadID;   // 0 until started
    BOOL m_bAutoDelete;  // delete the object when the thread ends

protected:
    int m_nQuitCode;  // wParam of the WM_QUIT that ended the loop

private:
    static unsigned __stdcall ThreadEntry(void* parameter);
    int RunThread();
};

#pragma once

#include <winsock2.h>
#include <windows.h>

// The creator's hold on a started thread: its id and an owned handle. While the handle is held
// the system cannot give the id to another thread, so a post through it never reaches a
// stranger, and the holder can wait for the end even after the thread object deleted itself.
class CThreadHandle {
public:
    CThreadHandle() = default;
    CThreadHandle(HANDLE handle, DWORD threadId) : m_handle(handle), m_threadId(threadId) {}
    ~CThreadHandle() { Close(); }
    CThreadHandle(CThreadHandle&& other) noexcept;
    CThreadHandle& operator=(CThreadHandle&& other) noexcept;
    CThreadHandle(const CThreadHandle&) = delete;
    CThreadHandle& operator=(const CThreadHandle&) = delete;

    BOOL IsValid() const { return m_handle != nullptr; }
    DWORD GetThreadId() const { return m_threadId; }
    BOOL IsRunning() const;
    // FALSE when the thread has ended, has no queue, or its queue is full; callers that must get
    // a message through retry while IsRunning().
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
    // Waits at most `timeoutMs` for the thread to end; TRUE when it has. Messages sent to the
    // calling thread's windows meanwhile are handled, so a thread that reports to one of them
    // with SendMessage on its way out cannot stall the wait. Posted messages stay queued.
    BOOL Wait(DWORD timeoutMs) const;
    BOOL GetExitCode(DWORD& exitCode) const;
    void Close();

private:
    HANDLE m_handle = nullptr;
    DWORD m_threadId = 0;
};

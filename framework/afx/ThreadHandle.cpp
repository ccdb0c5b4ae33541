#include "framework/afx/ThreadHandle.h"

#include <utility>

CThreadHandle::CThreadHandle(CThreadHandle&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_threadId(std::exchange(other.m_threadId, 0))
{
}

CThreadHandle& CThreadHandle::operator=(CThreadHandle&& other) noexcept
{
    if (this != &other) {
        Close();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_threadId = std::exchange(other.m_threadId, 0);
    }
    return *this;
}

BOOL CThreadHandle::IsRunning() const
{
    return m_handle != nullptr && ::WaitForSingleObject(m_handle, 0) == WAIT_TIMEOUT;
}

BOOL CThreadHandle::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!IsRunning()) {
        ::SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return ::PostThreadMessageA(m_threadId, message, wParam, lParam);
}

BOOL CThreadHandle::Wait(DWORD timeoutMs) const
{
    if (m_handle == nullptr) {
        return FALSE;
    }
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        DWORD remaining = INFINITE;
        if (timeoutMs != INFINITE) {
            const ULONGLONG elapsed = ::GetTickCount64() - start;
            remaining = elapsed >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - elapsed);
        }
        const DWORD result = ::MsgWaitForMultipleObjects(1, &m_handle, FALSE, remaining, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0) {
            return TRUE;
        }
        if (result != WAIT_OBJECT_0 + 1) {
            return FALSE;  // timed out or failed
        }
        MSG msg;  // handles the sent messages only
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

BOOL CThreadHandle::GetExitCode(DWORD& exitCode) const
{
    return m_handle != nullptr && ::GetExitCodeThread(m_handle, &exitCode);
}

void CThreadHandle::Close()
{
    if (m_handle != nullptr) {
        ::CloseHandle(m_handle);
        m_handle = nullptr;
        m_threadId = 0;
    }
}

#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "framework/afx/Mutex.h"
#include "framework/afx/ThreadHandle.h"
#include "server/app/engine/ServerThreads.h"

#include <memory>

// The real-time, daily and tick server threads, started on their product ports, and the group
// mutex "RUV_MUTEX".
class CWin32ServerThreads : public IServerThreads {
public:
    CWin32ServerThreads();
    ~CWin32ServerThreads() override;

    bool Start(EServerThread thread) override;
    bool Post(EServerThread thread, std::uint32_t wParam, std::uintptr_t lParam) override;
    bool IsRunning(EServerThread thread) override;
    bool WaitForEnd(EServerThread thread, unsigned timeoutMs) override;
    bool LockGroupMutex(unsigned timeoutMs) override;
    void UnlockGroupMutex() override;
    void CloseGroupMutex() override;

private:
    CThreadHandle& Handle(EServerThread thread) { return m_threads[static_cast<int>(thread)]; }

    const UINT m_mainToServerMessage;
    CThreadHandle m_threads[3];
    std::unique_ptr<CMutex> m_groupMutex;
};

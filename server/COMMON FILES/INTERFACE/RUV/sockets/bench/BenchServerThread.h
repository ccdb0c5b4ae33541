#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/sockets/RealTimeServerSocketThread.h"

#include <windows.h>

// The real-time server thread as the product runs it, which also says when its start-up has
// ended and on which port it listens.
class CBenchServerThread : public CRealTimeServerSocketThread {
public:
    CBenchServerThread();
    ~CBenchServerThread() override;

    BOOL InitInstance() override;

    // From the harness thread: waits for the end of start-up; the port, 0 when it failed.
    UINT WaitForPort(DWORD timeoutMs);

private:
    HANDLE m_started;
    BOOL m_ok = FALSE;
    UINT m_port = 0;
};

#include "server/app/engine/ServerPoster.h"

#include "server/app/engine/EngineSystem.h"

bool CServerPoster::Post(EServerThread thread, std::uint32_t wParam, std::uintptr_t lParam, unsigned retryMs)
{
    unsigned waited = 0;
    for (;;) {
        if (m_threads.Post(thread, wParam, lParam)) {
            return true;
        }
        if (!m_threads.IsRunning(thread) || waited >= kGiveUpMs) {
            return false;
        }
        const unsigned step = retryMs == 0 ? 1 : retryMs;
        m_system.Sleep(step);
        waited += step;
    }
}

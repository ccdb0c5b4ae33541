#pragma once

#include "server/app/engine/ServerThreads.h"

#include <cstdint>

class IEngineSystem;

// Posts to a server thread until the post is accepted: a new thread's queue may not exist yet.
// It gives up as soon as the thread has ended (its posts can never succeed), and after a
// bounded time, so a stuck thread cannot hold the main thread.
class CServerPoster {
public:
    static constexpr unsigned kGiveUpMs = 5000;

    CServerPoster(IServerThreads& threads, IEngineSystem& system) : m_threads(threads), m_system(system) {}

    // True when the post was accepted.
    bool Post(EServerThread thread, std::uint32_t wParam, std::uintptr_t lParam, unsigned retryMs);

private:
    IServerThreads& m_threads;
    IEngineSystem& m_system;
};

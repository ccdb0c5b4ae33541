#pragma once

#include <cstdint>

// The three server threads of the main frame, in the order they are ended.
enum class EServerThread { realTime, daily, tick };

// Starting, messaging and ending the server threads, and the group mutex ("RUV_MUTEX") under
// which the main frame creates their channels.
class IServerThreads {
public:
    virtual ~IServerThreads() = default;

    // Starts the thread; false when it could not be created.
    virtual bool Start(EServerThread thread) = 0;
    // Posts "MAINTOSERVERMESSAGE"; false when it was not accepted (no queue yet, queue full,
    // thread ended).
    virtual bool Post(EServerThread thread, std::uint32_t wParam, std::uintptr_t lParam) = 0;
    // Whether the thread was started and has not ended.
    virtual bool IsRunning(EServerThread thread) = 0;
    // Waits at most `timeoutMs` for the thread's end, handling the messages other threads
    // send to this one meanwhile; true when it has ended (or never ran).
    virtual bool WaitForEnd(EServerThread thread, unsigned timeoutMs) = 0;

    // Creates or opens the group mutex and waits for it; false on time-out.
    virtual bool LockGroupMutex(unsigned timeoutMs) = 0;
    virtual void UnlockGroupMutex() = 0;
    virtual void CloseGroupMutex() = 0;
};

#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

// A worker thread: Execute runs on it until it returns; Terminate only asks it to stop (it
// polls Terminated). Synchronize runs a function on the main thread and waits for it.
// A thread created suspended starts at its first Resume; one never resumed never runs, so
// waiting for it returns at once.
class TThread {
public:
    explicit TThread(bool createSuspended);
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Resume();
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    // Waits for the end of Execute, running meanwhile what the thread hands to Synchronize.
    // False when the thread was still running after `timeoutMs`.
    bool WaitFor(DWORD timeoutMs = INFINITE);

    // Called once on the main thread before any thread synchronizes.
    static void InitSynchronize();

protected:
    virtual void Execute() = 0;
    void Synchronize(const std::function<void()>& method);

private:
    static DWORD WINAPI ThreadProc(void* self);

    HANDLE FHandle = nullptr;
    std::atomic<bool> FTerminated{false};
};

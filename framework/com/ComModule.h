// The lock count of a COM server module: every live object and every LockServer(TRUE)
// holds one. DllCanUnloadNow and a local server's shutdown read it.
#pragma once

#include <windows.h>

class CComModule {
public:
    explicit CComModule(HINSTANCE instance = nullptr) : instance_(instance) {}
    virtual ~CComModule() = default;

    HINSTANCE Instance() const { return instance_; }
    void SetInstance(HINSTANCE instance) { instance_ = instance; }

    LONG Lock() { return InterlockedIncrement(&locks_); }
    // Returns the new count; a server that waits for its last client overrides it.
    virtual LONG Unlock() { return InterlockedDecrement(&locks_); }
    LONG LockCount() const { return locks_; }

private:
    HINSTANCE instance_;
    volatile LONG locks_ = 0;
};

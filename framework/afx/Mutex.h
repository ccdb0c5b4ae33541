#pragma once

#include "framework/afx/Handle.h"

#include <string>

// A named mutex. Lock waits a bounded time; an abandoned mutex counts as obtained (its owner
// ended while holding it; the data it guards is still there).
class CMutex : public CHandle {
public:
    // Creates the mutex (not owned). `existed` tells whether another object of that name was there.
    bool Create(const std::string& name, bool& existed);
    // Creates the mutex or opens it when it exists.
    bool CreateOrOpen(const std::string& name);
    bool Open(const std::string& name);
    bool Lock(DWORD timeoutMs);
    void Unlock();
};

// Holds a CMutex for one scope, so every path out releases it.
class CMutexLock {
public:
    CMutexLock(CMutex& mutex, DWORD timeoutMs) : m_mutex(mutex), m_locked(mutex.Lock(timeoutMs)) {}
    ~CMutexLock()
    {
        if (m_locked) {
            m_mutex.Unlock();
        }
    }
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

    bool IsLocked() const { return m_locked; }

private:
    CMutex& m_mutex;
    bool m_locked;
};

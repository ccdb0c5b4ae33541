#pragma once

#include <windows.h>

// Owns one kernel handle and closes it. Handles made here are never inheritable: nothing this
// system starts needs them.
class CHandle {
public:
    CHandle() = default;
    ~CHandle() { Close(); }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;

    bool IsCreated() const { return m_handle != nullptr; }
    HANDLE GetHandle() const { return m_handle; }
    void Attach(HANDLE handle)
    {
        Close();
        m_handle = handle;
    }
    void Close()
    {
        if (m_handle != nullptr) {
            ::CloseHandle(m_handle);
            m_handle = nullptr;
        }
    }

protected:
    HANDLE m_handle = nullptr;
};

#include "framework/afx/Mutex.h"

bool CMutex::Create(const std::string& name, bool& existed)
{
    Close();
    m_handle = ::CreateMutexA(nullptr, FALSE, name.c_str());
    existed = m_handle != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS;
    return m_handle != nullptr;
}

bool CMutex::CreateOrOpen(const std::string& name)
{
    bool existed = false;
    return Create(name, existed) || Open(name);
}

bool CMutex::Open(const std::string& name)
{
    Close();
    m_handle = ::OpenMutexA(SYNCHRONIZE, FALSE, name.c_str());
    return m_handle != nullptr;
}

bool CMutex::Lock(DWORD timeoutMs)
{
    if (m_handle == nullptr) {
        return false;
    }
    const DWORD result = ::WaitForSingleObject(m_handle, timeoutMs);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

void CMutex::Unlock()
{
    if (m_handle != nullptr) {
        ::ReleaseMutex(m_handle);
    }
}

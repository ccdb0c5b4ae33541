#include "loader/app/NamedEvent.h"

bool CNamedEvent::Create(const std::string& name, bool& existed)
{
    Close();
    m_handle = ::CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    existed = m_handle != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS;
    if (m_handle != nullptr) {
        ::ResetEvent(m_handle);
    }
    return m_handle != nullptr;
}

bool CNamedEvent::Exists(const std::string& name)
{
    HANDLE event = ::OpenEventA(SYNCHRONIZE, FALSE, name.c_str());
    if (event == nullptr) {
        return false;
    }
    ::CloseHandle(event);
    return true;
}

#include "server/feed/helpers/Win32ProcessAffinity.h"

bool CWin32ProcessAffinity::Open(std::uint32_t processId)
{
    Close();
    m_process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_SET_INFORMATION, FALSE, processId);
    return m_process != nullptr;
}

bool CWin32ProcessAffinity::GetMask(std::uint64_t& mask)
{
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (m_process == nullptr || !::GetProcessAffinityMask(m_process, &processMask, &systemMask)) {
        return false;
    }
    mask = processMask;
    return true;
}

bool CWin32ProcessAffinity::SetMask(std::uint64_t mask)
{
    return m_process != nullptr && ::SetProcessAffinityMask(m_process, static_cast<DWORD_PTR>(mask)) != FALSE;
}

void CWin32ProcessAffinity::Close()
{
    if (m_process != nullptr) {
        ::CloseHandle(m_process);
        m_process = nullptr;
    }
}

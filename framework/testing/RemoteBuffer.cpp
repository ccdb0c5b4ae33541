#include "framework/testing/RemoteBuffer.h"

namespace gui_driver {

CRemoteBuffer::CRemoteBuffer(DWORD pid, size_t size)
{
    m_process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (m_process != nullptr) {
        m_address = ::VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        m_size = m_address != nullptr ? size : 0;
    }
}

CRemoteBuffer::~CRemoteBuffer()
{
    if (m_address != nullptr) {
        ::VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    }
    if (m_process != nullptr) {
        ::CloseHandle(m_process);
    }
}

bool CRemoteBuffer::Write(size_t offset, const void* data, size_t size) const
{
    SIZE_T written = 0;
    return offset <= m_size && size <= m_size - offset &&
           ::WriteProcessMemory(m_process, At(offset), data, size, &written) && written == size;
}

bool CRemoteBuffer::Read(size_t offset, void* data, size_t size) const
{
    SIZE_T read = 0;
    return offset <= m_size && size <= m_size - offset &&
           ::ReadProcessMemory(m_process, At(offset), data, size, &read) && read == size;
}

}  // namespace gui_driver

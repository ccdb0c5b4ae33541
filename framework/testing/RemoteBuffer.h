#pragma once

#include <windows.h>

#include <cstddef>

namespace gui_driver {

// Memory inside another process. Messages whose parameters point at structures (list-view
// items and rectangles) are not copied across processes by Windows, so the structure must
// live in the target, and we copy it in and out.
class CRemoteBuffer {
public:
    CRemoteBuffer(DWORD pid, size_t size);
    ~CRemoteBuffer();
    CRemoteBuffer(const CRemoteBuffer&) = delete;
    CRemoteBuffer& operator=(const CRemoteBuffer&) = delete;

    bool IsValid() const { return m_address != nullptr; }
    // The buffer's address in the target process, for a message parameter.
    void* GetAddress() const { return m_address; }
    // Address of `offset` bytes into the buffer, in the target process.
    void* At(size_t offset) const { return static_cast<char*>(m_address) + offset; }
    bool Write(size_t offset, const void* data, size_t size) const;
    bool Read(size_t offset, void* data, size_t size) const;

private:
    HANDLE m_process = nullptr;
    void* m_address = nullptr;
    size_t m_size = 0;
};

}  // namespace gui_driver

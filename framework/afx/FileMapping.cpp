#include "framework/afx/FileMapping.h"

bool CFileMapping::Create(const std::string& name, std::uint32_t size, DWORD& error)
{
    bool existed = false;
    return Create(name, size, error, existed);
}

bool CFileMapping::Create(const std::string& name, std::uint32_t size, DWORD& error, bool& existed)
{
    Close();
    m_handle = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str());
    error = ::GetLastError();
    existed = m_handle != nullptr && error == ERROR_ALREADY_EXISTS;
    if (m_handle != nullptr) {
        error = 0;
    }
    return m_handle != nullptr;
}

bool CFileMapping::Open(const std::string& name)
{
    Close();
    m_handle = ::OpenFileMappingA(FILE_MAP_WRITE, FALSE, name.c_str());
    return m_handle != nullptr;
}

std::uint8_t* CFileMapping::MapView(std::size_t size)
{
    UnmapView();
    if (m_handle != nullptr) {
        m_view = static_cast<std::uint8_t*>(::MapViewOfFile(m_handle, FILE_MAP_WRITE, 0, 0, size));
    }
    return m_view;
}

void CFileMapping::UnmapView()
{
    if (m_view != nullptr) {
        ::UnmapViewOfFile(m_view);
        m_view = nullptr;
    }
}

void CFileMapping::Close()
{
    UnmapView();
    CHandle::Close();
}

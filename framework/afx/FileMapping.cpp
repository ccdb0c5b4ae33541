#include "framework/afx/FileMapping.h"

bool CFileMapping::Create(const std::string& name, std::uint32_t size, DWORD& error)
{
    Close();
    m_handle = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str());
    error = m_handle == nullptr ? ::GetLastError() : 0;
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

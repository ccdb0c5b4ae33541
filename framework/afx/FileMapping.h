#pragma once

#include "framework/afx/Handle.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A named mapping in the page file and one view of it.
class CFileMapping : public CHandle {
public:
    ~CFileMapping() { Close(); }

    // Creates the mapping; `error` receives GetLastError on failure.
    bool Create(const std::string& name, std::uint32_t size, DWORD& error);
    // The same; `existed` tells that a mapping of that name was there already and was opened.
    bool Create(const std::string& name, std::uint32_t size, DWORD& error, bool& existed);
    // Opens an existing mapping with write access.
    bool Open(const std::string& name);
    // Maps the whole mapping with write access.
    std::uint8_t* MapView(std::size_t size);
    std::uint8_t* GetView() const { return m_view; }
    void UnmapView();
    void Close();

private:
    std::uint8_t* m_view = nullptr;
};

#pragma once

// Makes a fresh folder the working folder for one test, so the files the servers write beside
// them ("dodure.err", "SysLog") land there; the old working folder comes back afterwards.

#include <filesystem>
#include <string>
#include <system_error>

#include <windows.h>

class CTestWorkFolder {
public:
    explicit CTestWorkFolder(const std::string& name)
        : m_previous(std::filesystem::current_path()),
          m_path(std::filesystem::temp_directory_path() / (name + std::to_string(::GetCurrentProcessId())))
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
        std::filesystem::create_directories(m_path);
        std::filesystem::current_path(m_path);
    }

    ~CTestWorkFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }

    CTestWorkFolder(const CTestWorkFolder&) = delete;
    CTestWorkFolder& operator=(const CTestWorkFolder&) = delete;

    const std::filesystem::path& GetPath() const { return m_path; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

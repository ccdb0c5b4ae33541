#pragma once

// Makes a fresh folder the working folder for one test, so the files the servers write beside
// them ("dodure.err", "SysLog") land there; the old working folder comes back afterwards.

#include "framework/testing/TestFolder.h"

#include <filesystem>
#include <string>
#include <system_error>

class CTestWorkFolder {
public:
    explicit CTestWorkFolder(const std::string& name)
        : m_previous(std::filesystem::current_path()), m_path(test_folder::Make(name))
    {
        std::filesystem::current_path(m_path);
    }

    ~CTestWorkFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
        test_folder::Remove(m_path);
    }

    CTestWorkFolder(const CTestWorkFolder&) = delete;
    CTestWorkFolder& operator=(const CTestWorkFolder&) = delete;

    const std::filesystem::path& GetPath() const { return m_path; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

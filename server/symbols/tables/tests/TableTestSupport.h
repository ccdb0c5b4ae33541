#pragma once

#include "framework/afx/MessageBox.h"
#include "framework/testing/TestFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed again with everything in it.
// Its path is absolute on both platforms, as an install folder must be.
class TempInstallFolder {
public:
    TempInstallFolder() : path(test_folder::Make("zorv-tables")) {}
    ~TempInstallFolder() { test_folder::Remove(path); }
    TempInstallFolder(const TempInstallFolder&) = delete;
    TempInstallFolder& operator=(const TempInstallFolder&) = delete;

    std::string Text() const { return path.string(); }

    // Writes `bytes` to the file at `relative` ("zorv/zorv.cdb"), creating its folder.
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<std::uint8_t> Read(const std::string& relative) const
    {
        std::ifstream in(path / relative, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool Exists(const std::string& relative) const { return std::filesystem::exists(path / relative); }

    std::filesystem::path path;
};

// Answers every message box with OK and keeps its text.
class MessageLog {
public:
    MessageLog()
    {
        m_previous = afx::SetMessageBoxHandler([this](const std::string& text, unsigned) {
            texts.push_back(text);
            return afx::kIdOk;
        });
    }
    ~MessageLog() { afx::SetMessageBoxHandler(std::move(m_previous)); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<std::string> texts;

private:
    afx::MessageBoxCaptionHandler m_previous;
};

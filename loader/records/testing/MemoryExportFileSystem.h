#pragma once

// Export files kept in memory for tests, with switches for the ways a disk fails.

#include "loader/export/ExportFileSystem.h"

#include <map>
#include <memory>
#include <string>

class CMemoryExportFileSystem : public IExportFileSystem {
public:
    class File : public IExportFile {
    public:
        File(CMemoryExportFileSystem& owner, std::string path) : m_owner(owner), m_path(std::move(path)) {}
        bool Write(const char* bytes, std::size_t count) override
        {
            if (m_owner.m_failWrites) {
                return false;
            }
            m_owner.m_files[m_path].append(bytes, count);
            return true;
        }
        bool Close() override { return !m_owner.m_failClose; }

    private:
        CMemoryExportFileSystem& m_owner;
        std::string m_path;
    };

    bool Exists(const std::string& path) override { return m_files.count(path) != 0; }
    std::unique_ptr<IExportFile> Create(const std::string& path) override
    {
        ++m_created;
        if (m_failCreate) {
            return nullptr;
        }
        m_files[path].clear();
        return std::make_unique<File>(*this, path);
    }

    // Each file's bytes by path.
    std::map<std::string, std::string> m_files;
    // Files asked for, made or not.
    int m_created = 0;
    bool m_failCreate = false;
    bool m_failWrites = false;
    bool m_failClose = false;
};

#pragma once

#include "loader/export/ExportFile.h"

#include <memory>
#include <string>

// Where exports create their files.
class IExportFileSystem {
public:
    virtual ~IExportFileSystem() = default;
    virtual bool Exists(const std::string& path) = 0;
    // A new, empty file (an existing one is emptied); null when it cannot be created.
    virtual std::unique_ptr<IExportFile> Create(const std::string& path) = 0;
};

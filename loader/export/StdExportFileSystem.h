#pragma once

#include "loader/export/ExportFileSystem.h"

// Export files on disk, written in binary so the bytes are exactly the ones the export chose.
class CStdExportFileSystem : public IExportFileSystem {
public:
    bool Exists(const std::string& path) override;
    std::unique_ptr<IExportFile> Create(const std::string& path) override;
};

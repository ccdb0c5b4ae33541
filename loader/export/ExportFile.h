#pragma once

#include <cstddef>

// One file an export writes, opened for writing from its start.
class IExportFile {
public:
    virtual ~IExportFile() = default;
    // False once anything could not be written.
    virtual bool Write(const char* bytes, std::size_t count) = 0;
    // Flushes and closes; false when the file is not complete on disk.
    virtual bool Close() = 0;
};

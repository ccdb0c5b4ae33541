#pragma once

#include "framework/vcl/TStream.h"

#include <string>
#include <vector>

// A stream held in memory; it grows as it is written. Files are loaded into it and saved from
// it whole, so readers never see a half-read file.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(const std::string& bytes);

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Size() const override { return static_cast<std::int64_t>(FData.size()); }

    void Clear();
    const std::string& Bytes() const { return FData; }

    // Whole-file transfers; false when the file cannot be opened, read or written completely.
    // A file longer than maxBytes is not loaded.
    bool LoadFromFile(const std::string& path, std::int64_t maxBytes);
    bool SaveToFile(const std::string& path) const;

private:
    std::string FData;
};

#pragma once

#include "lookup/records/TIbContract.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The one-day symbol cache: one file per (symbol, security type) pair in its folder, holding
// the stream form of the contracts TWS gave for that pair.
//
// Names come from the command line and from TWS, so every file name is checked where it is
// built: no folder parts, no characters a file name cannot hold, no device names, no names
// Windows would shorten into another. A pair that fails has no cache file at all.
class TIbSymbolCache {
public:
    using Clock = std::filesystem::file_time_type::clock;
    static constexpr std::size_t kMaxNameLength = 64;
    // A file larger than this was not written by us; it is treated as damaged.
    static constexpr std::int64_t kMaxFileBytes = 16 * 1024 * 1024;

    explicit TIbSymbolCache(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return FFolder; }
    void CreateFolder() const;

    // The file of a pair, or nothing when the pair cannot name a file safely.
    std::optional<std::filesystem::path> FileName(const std::string& symbol, const std::string& secType) const;
    static bool ValidNamePart(const std::string& part);

    // The contracts of a fresh file (written less than a day before `now`). Nothing when there
    // is no file, it is older or dated after `now`, or the pair has no file name. A damaged file is deleted and gives
    // nothing, so TWS is asked instead.
    std::optional<std::vector<TIbContract>> ReadFresh(const std::string& symbol, const std::string& secType,
                                                      Clock::time_point now) const;
    // Writes the stream form of a pair's contracts; false when the pair has no file name or the
    // file cannot be written.
    bool Write(const std::string& symbol, const std::string& secType, const std::string& bytes) const;

private:
    std::filesystem::path FFolder;
};

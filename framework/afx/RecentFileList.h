#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The most recently used files, newest first, at most `size` of them (the profile keeps them
// as "File1" ... "FileN"). Paths compare without regard to ASCII case, as Windows paths do.
class CRecentFileList {
public:
    static constexpr std::size_t kMaxSize = 16;  // the ids ID_FILE_MRU_FIRST..LAST
    // Longest path a menu entry shows; a longer one is shortened with "..." in the middle.
    static constexpr std::size_t kMenuPathLength = 30;

    explicit CRecentFileList(std::size_t size);

    std::size_t GetSize() const { return m_size; }
    std::size_t GetCount() const { return m_files.size(); }
    const std::string& operator[](std::size_t index) const { return m_files[index]; }

    // Puts `path` first; an entry for the same file moves up instead of doubling.
    void Add(const std::string& path);
    void Remove(std::size_t index);

    // Menu text of an entry: "&1 path" (the tenth "1&0 path"), the path shortened to
    // kMenuPathLength (CPathAbbreviation) and every '&' of it doubled so it shows instead of
    // becoming a mnemonic.
    std::string GetMenuText(std::size_t index) const;

    // Profile entry names and their storage; empty or missing entries are skipped on reading.
    static std::string EntryName(std::size_t index);
    void ReadFrom(const std::function<std::string(const std::string& entry)>& read);
    void WriteTo(const std::function<void(const std::string& entry, const std::string& value)>& write) const;

private:
    std::size_t m_size;
    std::vector<std::string> m_files;
};

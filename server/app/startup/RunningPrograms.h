#pragma once

#include <map>
#include <optional>
#include <string>

// The file names of the programs known to run: those running when the server started and
// those it started itself. Windows file names ignore letter case, so "TWS.EXE" and "tws.exe"
// are one program.
class CRunningPrograms {
public:
    // The part after the last backslash; nothing when there is no backslash after the first
    // character or nothing follows it.
    static std::optional<std::string> FileNameOf(const std::string& path);

    // Adds the file name of a running process's path (the enumeration's callback).
    void AddPath(const std::string& path);
    void Add(const std::string& fileName);
    bool Contains(const std::string& fileName) const;
    std::size_t GetCount() const { return m_names.size(); }

private:
    struct SNoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, std::string, SNoCase> m_names;
};

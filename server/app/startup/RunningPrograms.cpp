#include "server/app/startup/RunningPrograms.h"

#include <algorithm>
#include <cctype>

std::optional<std::string> CRunningPrograms::FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
        return std::nullopt;
    }
    return path.substr(slash + 1);
}

void CRunningPrograms::AddPath(const std::string& path)
{
    if (const std::optional<std::string> name = FileNameOf(path)) {
        Add(*name);
    }
}

void CRunningPrograms::Add(const std::string& fileName)
{
    m_names.emplace(fileName, fileName);
}

bool CRunningPrograms::Contains(const std::string& fileName) const
{
    return m_names.count(fileName) != 0;
}

bool CRunningPrograms::SNoCase::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

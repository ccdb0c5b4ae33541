#include "framework/afx/RecentFileList.h"

#include "framework/afx/PathAbbreviation.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameFile(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

CRecentFileList::CRecentFileList(std::size_t size) : m_size(std::min(size, kMaxSize)) {}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_size == 0) {
        return;
    }
    const auto same = std::find_if(m_files.begin(), m_files.end(),
                                   [&path](const std::string& file) { return SameFile(file, path); });
    if (same != m_files.end()) {
        m_files.erase(same);
    }
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > m_size) {
        m_files.resize(m_size);
    }
}

void CRecentFileList::Remove(std::size_t index)
{
    if (index < m_files.size()) {
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

std::string CRecentFileList::GetMenuText(std::size_t index) const
{
    const std::size_t number = index + 1;
    std::string text = number < 10 ? "&" + std::to_string(number) : std::to_string(number / 10) + "&" +
                                                                         std::to_string(number % 10);
    text += ' ';
    for (char c : CPathAbbreviation::Abbreviate(m_files.at(index), kMenuPathLength)) {
        if (c == '&') {
            text += '&';
        }
        text += c;
    }
    return text;
}

std::string CRecentFileList::EntryName(std::size_t index)
{
    return "File" + std::to_string(index + 1);
}

void CRecentFileList::ReadFrom(const std::function<std::string(const std::string& entry)>& read)
{
    m_files.clear();
    for (std::size_t i = 0; i < m_size; ++i) {
        const std::string path = read(EntryName(i));
        const bool known = std::any_of(m_files.begin(), m_files.end(),
                                       [&path](const std::string& file) { return SameFile(file, path); });
        if (!path.empty() && !known) {
            m_files.push_back(path);
        }
    }
}

void CRecentFileList::WriteTo(const std::function<void(const std::string& entry, const std::string& value)>& write) const
{
    // Every slot is written, so an entry dropped from the list does not come back next start.
    for (std::size_t i = 0; i < m_size; ++i) {
        write(EntryName(i), i < m_files.size() ? m_files[i] : std::string());
    }
}

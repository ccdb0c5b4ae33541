#include "framework/afx/PathAbbreviation.h"

#include <vector>

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Length of the part that always stays in front: "C:\", "C:", "\\server\share\", "\" or nothing.
std::size_t RootLength(const std::string& path)
{
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // "\\server\share\": the two leading separators, then two names each ending in one.
        std::size_t end = 2;
        for (int name = 0; name < 2 && end < path.size(); ++name) {
            while (end < path.size() && !IsSeparator(path[end])) {
                ++end;
            }
            if (end < path.size()) {
                ++end;
            }
        }
        return end;
    }
    if (path.size() >= 2 && path[1] == ':') {
        return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    }
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

// `head`, "...", a separator, then the longest end of the path that starts after a separator
// at or beyond `from` and keeps the whole within `maxLength`; empty when not even the file
// name fits.
std::string Fit(const std::string& path, const std::string& head, std::size_t from,
                const std::vector<std::size_t>& separators, std::size_t maxLength)
{
    const std::string middle = head + "..." + path[separators.back()];
    std::string best;
    for (auto it = separators.rbegin(); it != separators.rend() && *it >= from; ++it) {
        const std::string candidate = middle + path.substr(*it + 1);
        if (candidate.size() > maxLength) {
            break;
        }
        best = candidate;
    }
    return best;
}

}  // namespace

std::string CPathAbbreviation::Abbreviate(const std::string& path, std::size_t maxLength)
{
    if (path.size() <= maxLength) {
        return path;
    }
    const std::size_t root = RootLength(path);
    std::vector<std::size_t> separators;  // those after the root
    for (std::size_t i = root; i < path.size(); ++i) {
        if (IsSeparator(path[i])) {
            separators.push_back(i);
        }
    }
    // With one separator at most there is no folder in the middle to leave out.
    if (separators.size() < 2) {
        return path;
    }
    const std::string fileName = path.substr(separators.back() + 1);
    // First the drive with the first folder, then the drive alone.
    const std::string withFolder =
        Fit(path, path.substr(0, separators.front() + 1), separators[1], separators, maxLength);
    if (!withFolder.empty()) {
        return withFolder;
    }
    const std::string withRoot = Fit(path, path.substr(0, root), separators.front(), separators, maxLength);
    return withRoot.empty() ? fileName : withRoot;
}

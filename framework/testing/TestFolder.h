#pragma once

// How tests clear and remove folders: only inside a folder the test program made itself under
// the temporary folder. A path built wrong (empty, relative, a drive root, the temporary folder, a
// folder of someone else's) is refused with a line on stderr instead of deleted: a slip of that
// kind once deleted a checkout's files. Portable: the same rule natively and under Wine.

#include <filesystem>
#include <string>

namespace test_folder {

// Makes a new folder "NAME-PID-N" under the temporary folder, remembers it as this program's
// own, and returns its absolute path; an empty path when none can be made. `name` is a plain
// folder name (no separators, not "." or "..").
std::filesystem::path Make(const std::string& name);

// "" when the path may be deleted: it is absolute and is one of this program's own folders or
// lies inside one. Otherwise why not ("relative", "a root", ...).
std::string WhyNotDeletable(const std::filesystem::path& path);

// Deletes `path` and everything in it; a path that does not exist counts as deleted. False,
// saying why on stderr, when the guard refuses it or it stays.
bool Remove(const std::filesystem::path& path);
// Deletes everything inside `folder` and keeps the folder.
bool Clear(const std::filesystem::path& folder);

}  // namespace test_folder

#include "framework/testing/TestFolder.h"

#include <cstdio>
#include <mutex>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace test_folder {

namespace {

namespace fs = std::filesystem;

int ProcessId()
{
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

std::mutex& OwnLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<fs::path>& OwnFolders()
{
    static std::vector<fs::path> folders;
    return folders;
}

// The path without "." and ".." steps and without a trailing separator, so "a\b\" and
// "a\x\..\b" compare as "a\b".
fs::path Plain(const fs::path& path)
{
    fs::path plain = path.lexically_normal();
    if (!plain.has_filename() && plain != plain.root_path()) {
        plain = plain.parent_path();
    }
    return plain;
}

bool IsInside(const fs::path& path, const fs::path& folder)
{
    if (path == folder) {
        return true;
    }
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

bool IsOwn(const fs::path& plain)
{
    std::lock_guard<std::mutex> hold(OwnLock());
    for (const fs::path& folder : OwnFolders()) {
        if (IsInside(plain, folder)) {
            return true;
        }
    }
    return false;
}

fs::path TemporaryFolder()
{
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    return error ? fs::path() : Plain(temp);
}

bool Refused(const char* what, const fs::path& path)
{
    const std::string why = WhyNotDeletable(path);
    if (why.empty()) {
        return false;
    }
    std::fprintf(stderr, "test_folder: not %s \"%s\": %s\n", what, path.string().c_str(), why.c_str());
    return true;
}

}  // namespace

fs::path Make(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos) {
        std::fprintf(stderr, "test_folder: \"%s\" is no plain folder name\n", name.c_str());
        return fs::path();
    }
    const fs::path temp = TemporaryFolder();
    if (temp.empty() || !temp.is_absolute()) {
        std::fprintf(stderr, "test_folder: the temporary folder is unknown\n");
        return fs::path();
    }
    const std::string stem = name + "-" + std::to_string(ProcessId()) + "-";
    // A folder that is already there is someone else's (an earlier run's): take the next name.
    for (int n = 1; n <= 1000; ++n) {
        const fs::path folder = temp / (stem + std::to_string(n));
        std::error_code error;
        if (fs::create_directory(folder, error)) {
            std::lock_guard<std::mutex> hold(OwnLock());
            OwnFolders().push_back(folder);
            return folder;
        }
        if (error) {
            std::fprintf(stderr, "test_folder: cannot make \"%s\": %s\n", folder.string().c_str(),
                         error.message().c_str());
            return fs::path();
        }
    }
    return fs::path();
}

std::string WhyNotDeletable(const fs::path& path)
{
    if (path.empty()) {
        return "empty";
    }
    if (!path.is_absolute()) {
        return "relative (it would be taken from the working folder)";
    }
    const fs::path plain = Plain(path);
    if (plain == plain.root_path()) {
        return "a root";
    }
    const fs::path temp = TemporaryFolder();
    if (plain == temp) {
        return "the temporary folder itself";
    }
    if (temp.empty() || !IsInside(plain, temp)) {
        return "outside the temporary folder";
    }
    if (!IsOwn(plain)) {
        return "not inside a folder this test program made";
    }
    return std::string();
}

bool Remove(const fs::path& path)
{
    if (Refused("deleting", path)) {
        return false;
    }
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        std::fprintf(stderr, "test_folder: \"%s\" stays: %s\n", path.string().c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool Clear(const fs::path& folder)
{
    if (Refused("clearing", folder)) {
        return false;
    }
    std::error_code error;
    bool cleared = true;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        cleared = Remove(entry->path()) && cleared;
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        std::fprintf(stderr, "test_folder: cannot list \"%s\": %s\n", folder.string().c_str(), error.message().c_str());
        return false;
    }
    return cleared;
}

}  // namespace test_folder

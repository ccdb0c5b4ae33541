#include "server/symbols/tables/BrackenfoldArrayTemplate.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* kUnreadableInstallPath = "-1";
constexpr const char* kTemporarySuffix = ".tmp";
constexpr std::size_t kReadChunk = 4096;

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The data file names use backslashes; off Windows (the native tests) they become slashes.
std::string NativePath(const std::string& path)
{
#ifdef _WIN32
    return path;
#else
    std::string native = path;
    for (char& c : native) {
        if (c == '\\') {
            c = '/';
        }
    }
    return native;
#endif
}

#ifdef _WIN32

bool WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

bool WriteTemporary(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool written = WriteAll(file, bytes) && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    return written && closed;
}

bool MoveOver(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveFile(const std::string& path)
{
    DeleteFileA(path.c_str());
}

#else

bool WriteAll(int file, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(file, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteTemporary(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return false;
    }
    const bool written = WriteAll(file, bytes) && ::fsync(file) == 0;
    const bool closed = ::close(file) == 0;
    return written && closed;
}

bool MoveOver(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void RemoveFile(const std::string& path)
{
    ::unlink(path.c_str());
}

#endif

}  // namespace

bool brackenfold::IsAbsolutePath(const std::string& path)
{
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                       IsSeparator(path[2]);
    const bool unc = path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
#ifdef _WIN32
    return drive || unc;
#else
    return drive || unc || (!path.empty() && path[0] == '/');
#endif
}

std::string brackenfold::DataFolder(const std::string& installPath)
{
    if (installPath == kUnreadableInstallPath || !IsAbsolutePath(installPath)) {
        return std::string();
    }
    if (IsSeparator(installPath.back())) {
        return installPath;
    }
    return installPath + "\\";
}

bool brackenfold::ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    bytes.clear();
    std::uint8_t chunk[kReadChunk];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    return true;
}

bool brackenfold::SaveWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string target = NativePath(path);
    const std::string temporary = target + kTemporarySuffix;
    if (!WriteTemporary(temporary, bytes) || !MoveOver(temporary, target)) {
        RemoveFile(temporary);
        return false;
    }
    return true;
}

std::string brackenfold::UnreadableInstallPathMessage(const std::string& fileName)
{
    return "Corrupt installation detected (" + fileName +
           ")! Unable to read registry data. Please reinstall application!";
}

std::string brackenfold::MissingFileMessage(const std::string& fileName, const std::string& folder)
{
    return "Corrupt installation detected (" + fileName + ")!\r\n" + folder + "\r\nPlease reinstall application!";
}

std::string brackenfold::DamagedFileMessage(const std::string& fileName, const std::string& path,
                                            const LoadResult& result)
{
    std::string text = "Damaged data file detected (" + fileName + ")!\r\n" + path + "\r\n";
    if (!result.countRead) {
        return text + "The file is too short to hold its record count.";
    }
    if (!result.IsCountValid()) {
        return text + "Its record count " + std::to_string(result.storedCount) + " is not a valid count.";
    }
    if (result.trailingBytes != 0) {
        return text + "All " + std::to_string(result.recordsRead) + " records were read, but " +
               std::to_string(result.trailingBytes) + " bytes follow the last of them.";
    }
    return text + std::to_string(result.recordsRead) + " of " + std::to_string(result.storedCount) +
           " records could be read.";
}

std::string brackenfold::SaveFailedMessage(const std::string& path)
{
    return "Unable to save " + path + "!\r\nThe previous file was kept.";
}

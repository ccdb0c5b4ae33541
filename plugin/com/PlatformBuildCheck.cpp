#include "plugin/com/PlatformBuildCheck.h"

#include "plugin/com/PlatformBuild.h"

#include <windows.h>

#include <cstring>

namespace {

bool FileMatches(HANDLE file)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || static_cast<std::uint64_t>(size.QuadPart) != PlatformBuild::FileSize)
        return false;
    LARGE_INTEGER offset;
    offset.QuadPart = static_cast<LONGLONG>(PlatformBuild::SignatureOffset);
    if (!SetFilePointerEx(file, offset, nullptr, FILE_BEGIN))
        return false;
    std::uint8_t bytes[sizeof PlatformBuild::Signature] = {};
    DWORD read = 0;
    return ReadFile(file, bytes, sizeof bytes, &read, nullptr) && read == sizeof bytes &&
           std::memcmp(bytes, PlatformBuild::Signature, sizeof bytes) == 0;
}

}  // namespace

bool PlatformBuildCheck::IsSupportedBuild()
{
    HMODULE library = GetModuleHandleA(PlatformBuild::SubServerLibrary);
    if (!library)
        return false;
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(library, path, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return false;
    // Opened for this process alone while it is measured.
    HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool matches = FileMatches(file);
    return CloseHandle(file) && matches;
}

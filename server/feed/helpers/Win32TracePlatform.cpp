// The Win32 forms of what the trace, runtime-log and path helpers take from the system.
#include "server/feed/helpers/TracePlatform.h"

#include "server/feed/options/BFRegistry.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/helpers/Win32LocaleDateReader.h"
#include "server/feed/helpers/Win32TracewellLink.h"
#include "server/feed/helpers/WinsockTraceViewerConnection.h"

#include <windows.h>

#include <vector>

namespace feed_platform {

std::unique_ptr<ITraceViewerConnection> CreateTraceViewerConnection()
{
    return std::make_unique<CWinsockTraceViewerConnection>();
}

std::u16string AnsiToUtf16(const std::string& text)
{
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int units = ::MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, nullptr, 0);
    if (units <= 0) {
        return {};
    }
    std::vector<wchar_t> wide(static_cast<std::size_t>(units));
    ::MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, wide.data(), units);
    return std::u16string(wide.begin(), wide.end());
}

std::unique_ptr<ITracewellLink> CreateTracewellLink()
{
    return std::make_unique<CWin32TracewellLink>();
}

std::unique_ptr<ILocaleDateReader> CreateLocaleDateReader()
{
    return std::make_unique<CWin32LocaleDateReader>();
}

std::optional<std::string> ReadEnvironmentVariable(const char* name)
{
    std::vector<char> buffer(2001);
    for (;;) {
        const DWORD length = ::GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::nullopt;
        }
        if (length < buffer.size()) {
            return std::string(buffer.data(), length);
        }
        buffer.resize(length);  // too small: `length` is the size it needs
    }
}

std::optional<std::string> ReadCurrentDirectory()
{
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0) {
            return std::nullopt;
        }
        if (length < buffer.size()) {
            return std::string(buffer.data(), length);
        }
        buffer.resize(length);
    }
}

std::optional<std::string> ReadProgramFolder()
{
    std::vector<char> buffer(32768);
    const DWORD length = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) {
        return std::nullopt;
    }
    std::string path(buffer.data(), length);
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    return path.substr(0, slash);
}

std::optional<std::string> ReadInstallPathValue()
{
    CBFRegistry registry(HKEY_CURRENT_USER);
    std::string path;
    if (!registry.OpenKeyReadOnly(HKEY_CURRENT_USER, kInstallPathKey) ||
        !registry.GetStringValue(kInstallPathValue, path)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace feed_platform

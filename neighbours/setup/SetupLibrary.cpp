// Setup.dll: installs and removes the direct-output interface of the trading platform. The
// server and the loader load it on demand and call its two exports by their decorated
// names, `_InstallLom@4` (the SDK folder as UTF-16) and `_UnInstallLom@0`; both return
// nonzero on success.
//
// Installing records the SDK folder under the platform's key, where the platform looks for
// its history-data supplier; removing deletes that record. When the environment variable
// ZORV_SETUP_LOG names a file, each call is appended to it as one line, so tests can see
// what the library was asked.
#include <windows.h>

#include <string>

namespace {

const char kDirectOutputKey[] = "SOFTWARE\\Parvell\\LombergLite\\DirectOutput";
const char kLogVariable[] = "ZORV_SETUP_LOG";
// Longest folder taken; a longer argument is refused rather than cut.
constexpr int kMaxFolderChars = MAX_PATH;

void Log(const std::string& line)
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableA(kLogVariable, path, sizeof path);
    if (length == 0 || length >= sizeof path) {
        return;
    }
    HANDLE file = ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string text = line + "\r\n";
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
}

// The folder in the ANSI code page, as the platform's registry values hold it; nothing when it
// is missing, empty, too long or not a string that ends within kMaxFolderChars.
bool ToAnsi(const wchar_t* folder, std::string& out)
{
    if (folder == nullptr) {
        return false;
    }
    int length = 0;
    while (length <= kMaxFolderChars && folder[length] != L'\0') {
        ++length;
    }
    if (length == 0 || length > kMaxFolderChars) {
        return false;
    }
    char buffer[kMaxFolderChars * 2 + 1] = {};
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, folder, length, buffer, sizeof buffer - 1, nullptr, nullptr);
    if (bytes <= 0) {
        return false;
    }
    out.assign(buffer, static_cast<std::size_t>(bytes));
    return true;
}

BOOL WriteInstall(const std::string& folder)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kDirectOutputKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                          &key, nullptr) != ERROR_SUCCESS) {
        return FALSE;
    }
    const DWORD installed = 1;
    const bool written =
        ::RegSetValueExA(key, "SdkFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                         static_cast<DWORD>(folder.size() + 1)) == ERROR_SUCCESS &&
        ::RegSetValueExA(key, "Installed", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&installed), sizeof installed) ==
            ERROR_SUCCESS;
    ::RegCloseKey(key);
    return written ? TRUE : FALSE;
}

}  // namespace

extern "C" BOOL WINAPI SetupInstallLom(const wchar_t* folder)
{
    std::string ansi;
    if (!ToAnsi(folder, ansi)) {
        Log("InstallLom refused");
        return FALSE;
    }
    const BOOL result = WriteInstall(ansi);
    Log("InstallLom " + ansi + (result ? "" : " failed"));
    return result;
}

extern "C" BOOL WINAPI SetupUnInstallLom()
{
    const LONG status = ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kDirectOutputKey);
    const BOOL result = status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? TRUE : FALSE;
    Log(std::string("UnInstallLom") + (result ? "" : " failed"));
    return result;
}

#include "plugin/com/tests/QuillonPlatform.h"

#include "neighbours/trading-platform/client/PlatformHostProcess.h"

#include <algorithm>
#include <cstring>

namespace {

std::string Hex(const std::uint8_t* bytes, std::size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// A built file's path; one without a drive lies below this program's own folder (a benchmark
// with the platform copied beside it, so a copied build folder runs its own files).
std::string BuiltFile(const char* path)
{
    const std::string file = WindowsPath(path);
    if (file.size() > 1 && file[1] == ':') {
        return file;
    }
    char program[MAX_PATH] = {};
    const std::string self(program, GetModuleFileNameA(nullptr, program, MAX_PATH));
    return self.substr(0, self.find_last_of('\\') + 1) + file;
}

}  // namespace

std::string QuillonPlatform::PluginPath()
{
    return BuiltFile(QUILLON_DLL_PATH);
}

std::string QuillonPlatform::HostPath()
{
    return BuiltFile(PLATFORM_HOST_PATH);
}

std::string QuillonPlatform::DataAccessPath()
{
    return BuiltFile(DATA_ACCESS_PATH);
}

std::string QuillonPlatform::RootDirectory()
{
    const std::string host = HostPath();
    const std::string program = host.substr(0, host.find_last_of('\\'));
    return program.substr(0, program.find_last_of('\\'));
}

DWORD QuillonPlatform::Regsvr32(const std::string& path, bool unregister)
{
    std::string command = std::string("regsvr32.exe /s ") + (unregister ? "/u " : "") + "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return static_cast<DWORD>(-1);
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code;
}

void QuillonPlatform::SetRootDirectory(const std::string& value)
{
    RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Omega Research\\Common", "RootDirectory", REG_SZ, value.c_str(),
                    static_cast<DWORD>(value.size() + 1));
}

bool QuillonPlatform::RegisterPlatform()
{
    SetRootDirectory(RootDirectory());
    return Regsvr32(DataAccessPath(), false) == 0 && Regsvr32(PluginPath(), false) == 0;
}

void QuillonPlatform::DeleteRootDirectory()
{
    RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\Omega Research\\Common", "RootDirectory");
}

std::string QuillonPlatform::ClassesValue(const std::string& key, const char* name)
{
    char value[1024] = {};
    DWORD bytes = sizeof value;
    if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &bytes) != ERROR_SUCCESS)
        return "<absent>";
    return value;
}

bool QuillonPlatform::ClassesKeyExists(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

IDVExternal* QuillonPlatform::CreateRemote(HRESULT& result)
{
    IDVExternal* object = nullptr;
    // The host's thread registers the class object a moment after the host reports ready;
    // until then COM tries the registered server.exe -Embedding, which ends at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        result = CoCreateInstance(DVExternalIds::Clsid, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IDVExternal),
                                  reinterpret_cast<void**>(&object));
        if (SUCCEEDED(result))
            break;
        Sleep(200);
    }
    return SUCCEEDED(result) ? object : nullptr;
}

// Written out from the platform's layout, not built by the plug-in's own code: bytes 0-3
// reserved, the name zero-padded in 4-23, the exchange code's low byte at 24, the category at
// 25, a zero at 26, then the header's data kind and record type, and bytes 29-31 reserved; the
// block address at 32 is the process's own, so the log shows the records it points to.
std::string QuillonPlatform::SendLine(const std::string& name, int exchange, int category,
                                      const std::vector<std::uint8_t>& packet)
{
    std::uint8_t head[32] = {};
    std::memcpy(head + 4, name.data(), std::min<std::size_t>(name.size(), 19));
    head[24] = static_cast<std::uint8_t>(exchange & 0xFF);
    head[25] = static_cast<std::uint8_t>(category);
    head[27] = packet[4];
    head[28] = packet[5];
    std::int32_t count = 0;
    std::memcpy(&count, &packet[12], 4);
    return "send " + Hex(head, sizeof head) + " count " + std::to_string(count) + " records " +
           Hex(packet.data() + 16, packet.size() - 16) + " reserved 0";
}

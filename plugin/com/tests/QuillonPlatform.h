// What the plug-in's Wine tests share: the built files, registration of the plug-in and
// the data-access stand-in, the platform's RootDirectory value, and a client object.
#pragma once

#include "plugin/com/IDVExternal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QuillonPlatform {

std::string PluginPath();
std::string HostPath();
std::string DataAccessPath();
// The folder that stands for the platform's installation (server.exe is in Program\).
std::string RootDirectory();

// Runs regsvr32 on `path` (silently; `unregister` for /u) and gives its exit code.
DWORD Regsvr32(const std::string& path, bool unregister);

void SetRootDirectory(const std::string& value);
// The platform's RootDirectory set to the host's installation, then the data-access stand-in
// and the plug-in registered; false when either registration fails.
bool RegisterPlatform();
void DeleteRootDirectory();

// A REG_SZ value under HKEY_CLASSES_ROOT, or "<absent>".
std::string ClassesValue(const std::string& key, const char* name = nullptr);
bool ClassesKeyExists(const std::string& key);

// A DVExternal object in the host's process; retries for 20 s while the class is not yet
// reachable (RpcSs can start late in a fresh prefix). Null on failure.
IDVExternal* CreateRemote(HRESULT& result);

// The supplier log's line for a packet (header and records, as a client sends it) that
// reaches the supplier under `name` with the symbol's exchange code and category.
std::string SendLine(const std::string& name, int exchange, int category, const std::vector<std::uint8_t>& packet);

}  // namespace QuillonPlatform

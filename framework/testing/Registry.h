#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Values under HKEY_CURRENT_USER, to set a program's settings before it starts and check what
// it stored. Tests run in a private Wine prefix, so its registry is theirs.
namespace gui_driver {

bool WriteRegString(const std::string& key, const std::string& name, const std::string& value);
std::optional<std::string> ReadRegString(const std::string& key, const std::string& name);
bool WriteRegDword(const std::string& key, const std::string& name, DWORD value);
std::optional<DWORD> ReadRegDword(const std::string& key, const std::string& name);
// Removes the key with all below it; true also when it did not exist.
bool DeleteRegTree(const std::string& key);

}  // namespace gui_driver

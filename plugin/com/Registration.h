// The class's registration: registry script 1008 with the platform's server.exe as its
// local server, and the type library.
#pragma once

#include <windows.h>

#include <string>

namespace Registration {

// The quoted path of the platform's server.exe from HKCU "Software\Omega Research\Common"
// "RootDirectory", or false when the value is missing, too long, not an absolute path, or
// names no existing file.
bool PlatformServerPath(std::string& quotedPath);

// Writes (or removes) the script's entries. Registration without the platform's path
// writes nothing and gives S_FALSE; removal needs no path.
HRESULT UpdateRegistry(HINSTANCE module, bool bRegister);

}  // namespace Registration

// Writes and removes a registration script's entries under HKEY_CLASSES_ROOT.
#pragma once

#include "framework/com/RegistryScript.h"

#include <windows.h>

#include <vector>

namespace Registrar {

// Writes every entry in order; stops at the first failing write and returns it.
HRESULT Register(const std::vector<RegistryScript::Entry>& entries);

// Removes the keys marked "replace" and "remove" with their subkeys. Keys already absent
// count as removed; any other failure is returned after the rest has been tried.
HRESULT Unregister(const std::vector<RegistryScript::Entry>& entries);

// The script text of a resource of type "REGISTRY" in `module`; false when it is missing.
bool LoadScript(HINSTANCE module, int id, std::string& text);

}  // namespace Registrar

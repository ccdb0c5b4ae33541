#pragma once

#include <string>
#include <vector>

// The names of the subkeys of HKEY_CURRENT_USER\<key>, in the order the registry gives them
// (names up to 1000 characters); none when the key cannot be opened.
std::vector<std::string> RegistrySubkeyNames(const std::string& key);

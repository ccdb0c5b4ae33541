// A registration script: the registry keys and values a COM server writes under
// HKEY_CLASSES_ROOT, one line each, tab-separated:
//     action <TAB> key path <TAB> value name ("@" for the default value) [<TAB> data]
// Actions:
//     replace   the key is deleted with its subkeys before it is written, and removed whole
//               on unregistration
//     remove    written; removed whole on unregistration
//     keep      written; never removed (shared with other servers)
//     set       written; goes with the key above it
// Lines starting with '#' and empty lines are skipped. "%NAME%" in the data is replaced by
// the value the server gives for NAME; an unknown name fails the parse, so no script writes
// a placeholder into the registry.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace RegistryScript {

enum class Action { Replace, Remove, Keep, Set };

struct Entry {
    Action action = Action::Set;
    std::string key;
    std::string valueName;  // empty: the default value
    bool hasValue = false;  // false: the key alone
    std::string data;
};

// False with a message naming the line when a line is malformed or names an unknown
// replacement.
bool Parse(const std::string& text, const std::map<std::string, std::string>& replacements,
           std::vector<Entry>& entries, std::string& error);

}  // namespace RegistryScript

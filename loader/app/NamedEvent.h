#pragma once

#include "framework/afx/Handle.h"

#include <string>

// A named manual-reset event, created not signalled and not inheritable. Its existence is the
// signal: programs look for it by name.
class CNamedEvent : public CHandle {
public:
    // `existed` tells that an event of that name was there already (the handle then refers to it).
    bool Create(const std::string& name, bool& existed);
    static bool Exists(const std::string& name);
};

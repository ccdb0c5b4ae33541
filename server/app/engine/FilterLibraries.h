#pragma once

#include "server/symbols/config/DataDll.h"

#include <vector>

// The data-filter libraries the user configured, loaded; a library that did not load is listed
// without module and entry point. The loader keeps the modules until it is destroyed.
class IFilterLibraries {
public:
    virtual ~IFilterLibraries() = default;
    virtual std::vector<CDataDll> Load() = 0;
};
